/*
 * Presents newly gained skins one at a time, then puts the last one on the boat. skin_add_event()
 * hides the boat and starts the opening effect; update() waits for the current deadline, clears
 * the model on show and either brings up the next skin or finishes. The queue is the caller's own
 * vector, emptied from the front as the show goes on.
 */
#include "sim/level_produce.h"

#include <string>

#include "audio/sound_data.h"
#include "audio/sound_manager.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "services/y_ads_manager.h"
#include "sim/boat_controller.h"
#include "ui/boat_select_ui.h"
#include "ui/in_game_ui_mgr.h"

namespace {

struct SkinRow {
    std::string prefab;
    glm::vec3 centre{0.0f};
    glm::vec2 size{0.0f};
    float height_offset = 0.0f;
};

// On false the row must not be used; that covers both missing player data and an unknown skin.
bool skin_row(int skin, SkinRow& row) {
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    return data &&
           data->get_boat_skin_data(skin, row.prefab, row.centre, row.size, row.height_offset);
}

BoatController* session_boat() {
    return InGameMgr::inst_ ? InGameMgr::inst_->boat() : nullptr;
}

}  // namespace

void LevelProduce::describe(eng::FieldList<LevelProduce>& f) {
    f.add("BOAT_SHOW_POS", &LevelProduce::BOAT_SHOW_POS);
}

void LevelProduce::on_destroy() {
    ref_produce_skins_ = nullptr;
}

void LevelProduce::set_blocker(bool shown) {
    ObjectMgr* objects = ObjectMgr::inst_;
    if (objects && objects->screen_touch_block_obj_) {
        objects->screen_touch_block_obj_->set_active(shown);
    }
}

// Only a pointer to added_skins is kept, so the vector must stay alive until
// complte_levelup_produce() has run. The boat stays hidden until then too.
void LevelProduce::skin_add_event(std::vector<int32_t>& added_skins) {
    is_produceing_ = true;
    ref_produce_skins_ = &added_skins;
    if (BoatController* boat = session_boat()) boat->game_object()->set_active(false);
    game_object()->set_active(true);
    set_blocker(true);
    produce_effect_end_time_ = eng::Time::time() + BOAT_ADD_EFFECT_TIME;
}

void LevelProduce::update() {
    // Shown without skins to present (a preview of the effect): nothing to run.
    if (!is_produceing_) return;
    const bool held = YAdsManager::any_ad_up();
    hold(held);
    if (held) {
        // Both deadlines move along with the clock, so an ad uses up no display time: 1.5 s left
        // when it opens is still 1.5 s when it closes. A show deadline of 0 means no skin has been
        // shown yet and stays 0.
        const double dt = eng::Time::delta_time();
        produce_effect_end_time_ += dt;
        if (produce_boat_show_end_time_ > 0.0) produce_boat_show_end_time_ += dt;
        return;
    }
    const double now = eng::Time::time();
    if (now < produce_effect_end_time_ || now < produce_boat_show_end_time_) return;
    if (cur_produce_boat_) {
        eng::destroy(cur_produce_boat_->game_object());
        cur_produce_boat_.reset();
    }
    if (!ref_produce_skins_ || ref_produce_skins_->empty()) {
        complte_levelup_produce();
    } else {
        show_up_next_added_boat();
    }
}

// Returns early unless the state changes, so the animators are looked up only when an ad opens or
// closes.
void LevelProduce::hold(bool held) {
    if (held == held_) return;
    held_ = held;
    for (eng::Animator* a : game_object()->get_components_in_children<eng::Animator>()) {
        a->set_enabled(!held);
    }
}

// Needs a non-empty queue, which update() checks. The skin is removed before its time is chosen,
// so an empty queue marks the last one: with skins 4 and 7, 4 gets BOAT_NEXT_SHOW_TIME and 7 gets
// BOAT_LAST_SHOW_TIME.
void LevelProduce::show_up_next_added_boat() {
    std::vector<int32_t>& skins = *ref_produce_skins_;
    cur_skin_id_ = skins.front();
    skins.erase(skins.begin());
    produce_boat_show_end_time_ =
        eng::Time::time() + (skins.empty() ? BOAT_LAST_SHOW_TIME : BOAT_NEXT_SHOW_TIME);
    SkinRow row;
    ObjectMgr* objects = ObjectMgr::inst_;
    if (!skin_row(cur_skin_id_, row)) {
        // Nothing to show for this one; its display time passes all the same.
        eng::Log::error("Level up: skin {0} is not in the boat table; nothing shown", cur_skin_id_);
    } else if (objects) {
        objects->cache_object(row.prefab);
        if (eng::GameObject* model = objects->instantiate_obj(nullptr, row.prefab)) {
            model->set_active(true);
            model->transform()->set_local_position(BOAT_SHOW_POS);
            cur_produce_boat_ = model->transform();
        }
    }
    if (SoundManager::s_Inst) {
        SoundManager::s_Inst->PlayEffectAttach(transform(), SoundData::LEVEL_UP, false,
                                               LEVEL_UP_VOLUME);
    }
}

void LevelProduce::complte_levelup_produce() {
    produce_effect_end_time_ = 0.0;
    produce_boat_show_end_time_ = 0.0;
    game_object()->set_active(false);
    is_produceing_ = false;
    if (JsonDataMgr* data = JsonDataMgr::inst_.get()) {
        // cur_skin_id_ still holds the skin shown last, so that one becomes the player's
        // selection.
        data->game_.set_select_skin(cur_skin_id_);
        data->game_.save_game_info();
    }
    SkinRow row;
    BoatController* boat = session_boat();
    if (boat) {
        if (skin_row(cur_skin_id_, row)) {
            // The look is changed while the boat is still hidden, so the swap is not seen.
            boat->set_boat(row.prefab, row.centre, row.size, row.height_offset);
        } else {
            eng::Log::error("Level up: skin {0} is not in the boat table; the boat keeps its look",
                            cur_skin_id_);
        }
        boat->game_object()->set_active(true);
    }
    InGameUIMgr* hub = InGameUIMgr::inst_;
    if (hub && hub->boat_selector()) hub->boat_selector()->on_btn_open_ui();
    // Touches stay blocked until the boat is back and the selector has been opened.
    set_blocker(false);
}
