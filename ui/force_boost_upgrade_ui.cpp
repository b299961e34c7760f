/*
 * Fills and opens the boost offer, then hands a purchase to the shop panel. show_ui reads the
 * player's boost level, asks UpgradeLadder for the price and wording at that level, and activates
 * the panel only when a price exists. The buy button hides the panel and calls the shop's own buy
 * handler, while the close button also records the session's run count, which is_declined compares
 * later.
 */
#include "ui/force_boost_upgrade_ui.h"

#include "core/in_game_mgr.h"
#include "core/util.h"
#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/upgrade_contents_ui.h"
#include "ui/upgrade_ladder.h"

void ForceBoostUpgradeUI::describe(eng::FieldList<ForceBoostUpgradeUI>& f) {
    f.add("force_upgrade_opt_", &ForceBoostUpgradeUI::force_upgrade_opt_)
        .add("force_upgrade_cost_", &ForceBoostUpgradeUI::force_upgrade_cost_)
        .add("force_upgrade_title_", &ForceBoostUpgradeUI::force_upgrade_title_)
        .add("btn_upgrade_", &ForceBoostUpgradeUI::btn_upgrade_)
        .add("btn_close_", &ForceBoostUpgradeUI::btn_close_);
}

void ForceBoostUpgradeUI::awake() {
    wire();
}

void ForceBoostUpgradeUI::wire() {
    // Both awake and show_ui call this. Without the flag each button would get its listener twice,
    // and one click would buy twice.
    if (wired_) return;
    wired_ = true;
    // Wired here rather than in the scene: documents cannot bind methods.
    if (btn_upgrade_)
        btn_upgrade_->on_click().add_listener([this] { on_btn_force_boost_upgrade(); });
    if (btn_close_) btn_close_->on_click().add_listener([this] { decline(); });
}

bool ForceBoostUpgradeUI::is_open() const {
    return game_object()->active_self();
}

bool ForceBoostUpgradeUI::is_declined() const {
    // Declined at run count 3, this stays true while the count is 3 and turns false at 4. The
    // initial -1 stands for no refusal yet.
    return InGameMgr::inst_ && declined_at_play_cnt_ == InGameMgr::inst_->game_play_cnt();
}

void ForceBoostUpgradeUI::decline() {
    hide_ui();
    if (InGameMgr::inst_) declined_at_play_cnt_ = InGameMgr::inst_->game_play_cnt();
}

void ForceBoostUpgradeUI::show_ui() {
    // The panel starts hidden, so it has not woken before its first showing.
    wire();
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!data) return;
    const int level = data->user_.boost_lv();
    const std::optional<int64_t> cost =
        UpgradeLadder::gold_cost(*data, eUpgradeContents::kBoost, level);
    // Leaving before set_active keeps a hidden panel hidden, so the player never sees an offer
    // without a price.
    if (!cost) {
        eng::Log::error("ForceBoostUpgradeUI: {0} has no price for level {1}; no offer is shown",
                        UpgradeLadder::table_name(eUpgradeContents::kBoost), level);
        return;
    }
    game_object()->set_active(true);
    if (force_upgrade_cost_)
        force_upgrade_cost_->set_text(Util::GetDisplayGoldBeginM(*cost, false));
    if (force_upgrade_opt_) {
        force_upgrade_opt_->set_text(
            UpgradeLadder::description(*data, eUpgradeContents::kBoost, level));
    }
    if (force_upgrade_title_) {
        force_upgrade_title_->set_text(eng::Log::compose(TITLE_FORMAT, level));
    }
}

void ForceBoostUpgradeUI::hide_ui() {
    game_object()->set_active(false);
}

void ForceBoostUpgradeUI::on_btn_force_boost_upgrade() {
    // Hides without recording a refusal, so is_declined does not change on this path.
    hide_ui();
    // The shop was switched to its boost tab when this offer opened.
    InGameUIMgr* hub = InGameUIMgr::inst_;
    if (hub && hub->up_contents()) hub->up_contents()->on_btn_contents_lv_up();
}
