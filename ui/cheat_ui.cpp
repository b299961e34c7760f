/*
 * Turns the panel's buttons into direct edits of the player and game records. Each action first
 * fetches the live records through bind_records, changes them, saves, and asks the UI hub to
 * refresh. Changes that affect the boat's stats also recompute them before that refresh. Raising
 * the level takes a longer path, since it hands out the skins of the levels passed and saves the
 * game record separately from the player record.
 */
#include "ui/cheat_ui.h"

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/in_game_mgr.h"
#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "sim/boat_controller.h"
#include "ui/boat_select_ui.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/widget_calls.h"

void CheatUI::describe(eng::FieldList<CheatUI>& f) {
    f.add("group_", &CheatUI::group_)
        .add("btn_cheat_open_", &CheatUI::btn_cheat_open_)
        .add("btn_gold_add_small_", &CheatUI::btn_gold_add_small_)
        .add("btn_gold_add_large_", &CheatUI::btn_gold_add_large_)
        .add("btn_speed_down_", &CheatUI::btn_speed_down_)
        .add("btn_boost_down_", &CheatUI::btn_boost_down_)
        .add("btn_bounce_down_", &CheatUI::btn_bounce_down_)
        .add("btn_offline_down_", &CheatUI::btn_offline_down_)
        .add("btn_level_up_", &CheatUI::btn_level_up_)
        .add("btn_level_down_", &CheatUI::btn_level_down_)
        .add("btn_best_score_del_", &CheatUI::btn_best_score_del_);
}

// The match is exact and case-sensitive: "1" and "true" enable the panel, while "TRUE", "yes" or
// an empty value leave it off.
bool CheatUI::is_enabled() {
    const std::string value = eng::Settings::get(ENABLE_SETTING);
    return value == "1" || value == "true";
}

void CheatUI::awake() {
    if (group_) group_->set_active(false);
    on_click(btn_cheat_open_, [this] { on_btn_cheat_open(); });
    on_click(btn_gold_add_small_, [this] { on_btn_gold_add(GOLD_ADD_SMALL); });
    on_click(btn_gold_add_large_, [this] { on_btn_gold_add(GOLD_ADD_LARGE); });
    on_click(btn_speed_down_, [this] { on_btn_speed_down(); });
    on_click(btn_boost_down_, [this] { on_btn_boost_down(); });
    on_click(btn_bounce_down_, [this] { on_btn_bounce_down(); });
    on_click(btn_offline_down_, [this] { on_btn_offline_down(); });
    on_click(btn_level_up_, [this] { on_btn_level_up(1); });
    on_click(btn_level_down_, [this] { on_btn_level_up(-1); });
    on_click(btn_best_score_del_, [this] { on_btn_best_score_del(); });
}

// user_ points into the object behind json_, so both are fetched anew for each action instead of
// being kept from awake. On false, callers must return before touching either pointer.
bool CheatUI::bind_records() {
    json_ = JsonDataMgr::inst_.get();
    user_ = json_ ? &json_->user_ : nullptr;
    return user_ != nullptr;
}

void CheatUI::on_btn_cheat_open() {
    if (!is_enabled() || !group_) return;
    // The same button opens and closes the group, going by the group's own active flag.
    group_->set_active(!group_->active_self());
}

void CheatUI::on_btn_gold_add(int _gold_add) {
    if (!bind_records()) return;
    user_->add_gold(_gold_add);
    save_and_refresh();
}

void CheatUI::on_btn_speed_down() {
    // The four upgrade buttons differ only in the getter and setter they pass, which must belong
    // to the same stat.
    lower_upgrade(&UserInfo::speed_lv, &UserInfo::set_speed_lv);
}

void CheatUI::on_btn_boost_down() {
    lower_upgrade(&UserInfo::boost_lv, &UserInfo::set_boost_lv);
}

void CheatUI::on_btn_bounce_down() {
    lower_upgrade(&UserInfo::bounce_lv, &UserInfo::set_bounce_lv);
}

void CheatUI::on_btn_offline_down() {
    lower_upgrade(&UserInfo::offline_lv, &UserInfo::set_offline_lv);
}

void CheatUI::lower_upgrade(int (UserInfo::*get)() const, void (UserInfo::*set)(int)) {
    if (!bind_records()) return;
    const int lv = (user_->*get)();
    // Level 0 is the floor: the action ends here without a save or a refresh.
    if (lv <= 0) return;
    (user_->*set)(lv - 1);
    if (!user_->save_user_info()) eng::Log::error("Cheat: the player record was not saved");
    user_->calculate_stat_data();
    // The top panel and an open shop show the new level and price at once.
    if (InGameUIMgr::inst_) InGameUIMgr::inst_->update_top_ui_info();
}

void CheatUI::on_btn_level_up(int _lv) {
    if (!bind_records()) return;
    const int from = user_->level();
    const int target = from + _lv;
    // The target must be a row of the level table. With 10 rows, levels 0 to 9 are accepted, so +1
    // from 9 and -1 from 0 do nothing.
    if (target < 0 || target >= json_->lv_obj_.row_count()) return;
    // Takes both ends of the jump as arguments, so it does not depend on set_level having run.
    grant_level_skins(from, target);
    user_->set_level(target);
    user_->calculate_stat_data();
    save_and_refresh();
}

// Lowering the level takes no skins away.
void CheatUI::grant_level_skins(int from_lv, int to_lv) {
    BoatController* boat = InGameMgr::inst_ ? InGameMgr::inst_->boat() : nullptr;
    bool passed = false;
    // The reward belongs to the level being left, so the range excludes the target. Going from 3
    // to 5 checks levels 3 and 4; going from 4 to 3 runs no pass, which leaves passed false and
    // skips the save.
    for (int lv = from_lv; lv < to_lv; ++lv) {
        passed = true;
        const int skin = json_->get_reward_skin_id_by_level(lv);
        // An id of 0 or below counts as no reward, and a skin that add_skin turns down is neither
        // marked new nor put on the boat.
        if (skin <= 0 || !json_->game_.add_skin(skin)) continue;
        // The skin window marks it owned and new, as a won skin.
        if (BoatSelectUI* window =
                InGameUIMgr::inst_ ? InGameUIMgr::inst_->boat_selector() : nullptr) {
            window->on_unlock_skin(skin);
        }
        std::string prefab;
        glm::vec3 centre(0.0f);
        glm::vec2 size(0.0f);
        float height_offset = 0.0f;
        // The boat changes at once for each skin added, so after a jump over several rewards it
        // wears the last one whose data was found.
        if (boat && json_->get_boat_skin_data(skin, prefab, centre, size, height_offset)) {
            boat->set_boat(prefab, centre, size, height_offset);
        }
    }
    if (passed && !json_->game_.save_game_info()) {
        eng::Log::error("Cheat: the game record was not saved");
    }
}

void CheatUI::on_btn_best_score_del() {
    if (!bind_records()) return;
    user_->set_best_dist(0.0f);
    save_and_refresh();
}

// Call only after bind_records has succeeded, because user_ is used unchecked. A failed save is
// logged and the UI still refreshes, showing the values in memory.
void CheatUI::save_and_refresh() {
    if (!user_->save_user_info()) eng::Log::error("Cheat: the player record was not saved");
    if (InGameUIMgr::inst_) InGameUIMgr::inst_->update_top_ui_info();
}
