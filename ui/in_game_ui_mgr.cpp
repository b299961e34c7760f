// The UI hub: panel switches by session state, the safe-area layout, the current-run gauge and
// the back-key chain. Panels of later work (ranking, more games) stay empty references and
// their steps are skipped.
#include "ui/in_game_ui_mgr.h"

#include <functional>

#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/hly_helper.h"
#include "services/y_ads_manager.h"
#include "sim/boat_controller.h"
#include "sim/boat_gear_ui.h"
#include "sim/cam_script.h"
#include "ui/boat_select_ui.h"
#include "ui/cheat_ui.h"
#include "ui/force_boost_upgrade_ui.h"
#include "ui/pause_dlg.h"
#include "ui/quit_dlg.h"
#include "ui/ranking_dlg.h"
#include "ui/result_ui.h"
#include "ui/review_dlg.h"
#include "ui/setting_dlg.h"
#include "ui/top_pannel_ui.h"
#include "ui/upgrade_contents_ui.h"
#include "ui/widget_calls.h"

namespace {

// Touches the object only when its visibility has to change.
eGameState session_state() {
    // With no session this gives kError, which in_run rejects, so callers that pass in_run may use
    // InGameMgr::inst_ without a null check.
    return InGameMgr::inst_ ? InGameMgr::inst_->game_state() : eGameState::kError;
}

bool in_run(eGameState s) {
    // kInputEnd still counts as a run: the distance keeps updating and the pause dialog can still
    // open.
    return s == eGameState::kPlay || s == eGameState::kInputEnd;
}

}  // namespace

void InGameUIMgr::describe(eng::FieldList<InGameUIMgr>& f) {
    f.add("boat_selector_", &InGameUIMgr::boat_selector_)
        .add("top_", &InGameUIMgr::top_)
        .add("result_", &InGameUIMgr::result_)
        .add("balance_bonus_gold_", &InGameUIMgr::balance_bonus_gold_)
        .add("in_game_group_", &InGameUIMgr::in_game_group_)
        .add("lobby_contents_", &InGameUIMgr::lobby_contents_)
        .add("jump_guide_", &InGameUIMgr::jump_guide_)
        .add("new_record_marker_", &InGameUIMgr::new_record_marker_)
        .add("btn_start_", &InGameUIMgr::btn_start_)
        .add("gear_ui_", &InGameUIMgr::gear_ui_)
        .add("ui_camera_", &InGameUIMgr::ui_camera_)
        .add("rt_top_", &InGameUIMgr::rt_top_)
        .add("rt_buttom_", &InGameUIMgr::rt_buttom_)
        .add("quit_dlg_", &InGameUIMgr::quit_dlg_)
        .add("pause_dlg_", &InGameUIMgr::pause_dlg_)
        .add("review_dlg_", &InGameUIMgr::review_dlg_)
        .add("setting_dlg_", &InGameUIMgr::setting_dlg_)
        .add("cheat_", &InGameUIMgr::cheat_)
        .add("btn_setting_", &InGameUIMgr::btn_setting_)
        .add("ranking_dlg_", &InGameUIMgr::ranking_dlg_)
        .add("btn_ranking_", &InGameUIMgr::btn_ranking_)
        .add("btn_pause_", &InGameUIMgr::btn_pause_)
        .add("up_contents_", &InGameUIMgr::up_contents_)
        .add("force_upgrade_ui_", &InGameUIMgr::force_upgrade_ui_);
}

void InGameUIMgr::awake() {
    // Set in awake so that other components can reach the hub early; on_destroy clears it again.
    inst_ = this;
    if (eng::EventSystem* events = eng::EventSystem::current()) {
        // One centimetre of travel before a touch counts as a drag.
        const float dpi = eng::Application::dpi();
        // Pixels per inch divided by 2.54 gives pixels per centimetre, and the cast drops the
        // fraction: 254 dpi gives 100 pixels, 320 dpi gives 125.
        events->set_drag_threshold(static_cast<int>(dpi / CM_PER_INCH));
        const eng::ScreenRect safe = eng::Application::safe_area();
        eng::Log::info(
            DPI_LOG, dpi, events->drag_threshold(), eng::Application::screen_width(),
            eng::Application::screen_height(),
            eng::Log::compose("({0}, {1}, {2}, {3})", safe.x, safe.y, safe.width, safe.height));
    }
    apply_safe_area();
    // A developer aid: only a development setting lets it show.
    if (cheat_) cheat_->game_object()->set_active(CheatUI::is_enabled());
}

void InGameUIMgr::apply_safe_area() {
    const eng::ScreenRect safe = eng::Application::safe_area();
    const float h = static_cast<float>(eng::Application::screen_height());
    // Both formulas below divide by the screen height, so a height of zero leaves the layout as it
    // was built.
    if (h <= 0.0f) return;
    for (const auto& rt : rt_top_) {
        if (!rt) continue;
        // safe.y is the inset above the safe area in screen pixels, rescaled to canvas units; the
        // minus sign moves the group down. On a 1920 pixel screen with safe.y at 96, y becomes
        // -1280 * 96 / 1920 = -64. The old y is replaced rather than added to, so running this
        // again gives the same result.
        rt->set_anchored_position({rt->anchored_position().x, -UI_HEIGHT * safe.y / h});
    }
    for (const auto& rt : rt_buttom_) {
        if (!rt) continue;
        // What remains below the safe area, as a share of the height, lifts the group. With safe.y
        // 96 and height 1776 on 1920 pixels, the area ends at 0.975 of the screen, so y is 1280 *
        // 0.025 = 32.
        rt->set_anchored_position(
            {rt->anchored_position().x, UI_HEIGHT * (1.0f - (safe.y + safe.height) / h)});
    }
}

void InGameUIMgr::start() {
    on_click(btn_start_, [this] { on_btn_start_play(); });
    wire_dialog_buttons();
}

void InGameUIMgr::wire_dialog_buttons() {
    on_click(btn_setting_, [this] {
        if (setting_dlg_) setting_dlg_->show_dlg();
    });
    on_click(btn_ranking_, [this] {
        if (ranking_dlg_) ranking_dlg_->show_dlg();
    });
    on_click(btn_pause_, [this] {
        // The state is read at the click, not at wiring, so a press outside a run opens nothing.
        if (pause_dlg_ && in_run(session_state())) pause_dlg_->show_dlg();
    });
}

void InGameUIMgr::update() {
    if (in_run(session_state()) && InGameMgr::inst_->boat() && top_) {
        top_->on_update_move_dist(InGameMgr::inst_->boat()->total_move());
    }
    // A full-screen ad owns the back key while it is up, as on a phone.
    const YAdsManager* ads = YAdsManager::instance;
    if (eng::Input::back_pressed() && !(ads && ads->is_ad_showing())) on_back_press();
}

// A run the player leaves waits for them, paused: it must not run on, unseen, to its end.
void InGameUIMgr::on_application_focus(bool focused) {
    // Only losing focus acts; coming back leaves the dialog up for the player to resume. If the
    // dialog is already open, show_dlg merely registers it for the back key again.
    if (!focused && pause_dlg_ && in_run(session_state())) pause_dlg_->show_dlg();
}

void InGameUIMgr::on_destroy() {
    // If another hub has already taken inst_, destroying this one must not clear the newer
    // pointer.
    if (inst_ == this) inst_ = nullptr;
}

// Puts the scene in its lobby look whatever was showing before: lobby and start button on, run
// group, result, record marker and gear off.
void InGameUIMgr::on_loading_state() {
    set_visible(lobby_contents_.get(), true);
    set_visible(btn_start_.get(), true);
    set_visible(in_game_group_.get(), false);
    if (result_) result_->hide_result();
    show_new_record(false);
    if (gear_ui_) gear_ui_->show_gear(false);
}

void InGameUIMgr::on_ready_state() {
    if (top_) top_->update_info();
    // An open skin window keeps the panel shut.
    const bool skin_window_open = boat_selector_ && boat_selector_->is_opened();
    // Refreshing the top bar does not depend on the skin window; only the upgrade panel is held
    // back by it.
    if (up_contents_ && !skin_window_open) up_contents_->show_contents();
}

void InGameUIMgr::on_start_state() {
    if (gear_ui_) gear_ui_->show_gear(true);
    if (up_contents_) up_contents_->hide_contents();
    set_visible(btn_start_.get(), false);
}

void InGameUIMgr::on_result_state(float total_dist) {
    if (gear_ui_) gear_ui_->show_gear(false);
    if (result_) result_->show_result(total_dist);
    set_visible(in_game_group_.get(), false);
    show_new_record(false);
    // update() passes the distance on only during a run, so the final total is written here to
    // keep the top bar in step with the result.
    if (top_) top_->on_update_move_dist(total_dist);
}

void InGameUIMgr::on_clear_game_result() {
    set_visible(in_game_group_.get(), false);
    if (boat_selector_) boat_selector_->on_reset_game();
    set_visible(lobby_contents_.get(), true);
    set_visible(btn_start_.get(), true);
    if (result_) result_->hide_result();
    show_new_record(false);
}

void InGameUIMgr::on_boat_select_mode(bool bset) {
    // The start button and upgrade panel show exactly when select mode is off, so a call with
    // false restores both. The camera is told last and is skipped when no ObjectMgr exists.
    set_visible(btn_start_.get(), !bset);
    if (up_contents_) up_contents_->game_object()->set_active(!bset);
    CamScript* cam = ObjectMgr::inst_ ? ObjectMgr::inst_->cam_script_.get() : nullptr;
    if (cam) cam->set_boat_select_mode(bset);
}

void InGameUIMgr::on_btn_start_play() {
    InGameMgr* session = InGameMgr::inst_;
    // Only the lobby starts a run; a second click in the same frame must not start another.
    if (!session || session->game_state() != eGameState::kReady) return;
    session->change_state(eGameState::kStart);
    set_visible(lobby_contents_.get(), false);
    // Within this class only this step shows the run group; the loading, result and clear steps
    // hide it again.
    set_visible(in_game_group_.get(), true);
}

void InGameUIMgr::show_jump_guide(bool show) {
    set_visible(jump_guide_.get(), show);
}

void InGameUIMgr::show_new_record(bool show) {
    set_visible(new_record_marker_.get(), show);
}

void InGameUIMgr::show_offline_reward(int64_t gold) {
    if (result_) result_->show_offline_reward(gold);
}

void InGameUIMgr::show_force_upgrade() {
    // The tab has to be switched first: the offer's buy button triggers the shop's buy handler,
    // which relies on the boost tab being selected. The tab changes even if show_ui then finds no
    // price and opens nothing.
    if (up_contents_) up_contents_->on_btn_tab(static_cast<int>(eUpgradeContents::kBoost));
    if (force_upgrade_ui_) force_upgrade_ui_->show_ui();
}

void InGameUIMgr::update_top_ui_info() {
    if (top_) top_->update_info();
    // A payout may have made an upgrade affordable.
    if (up_contents_) up_contents_->refresh_if_shown();
}

void InGameUIMgr::on_setting_open(bool /*open*/) {}

bool InGameUIMgr::is_dialog_up() const {
    // An unwired panel counts as closed, so empty references never block a waiting dialog.
    const auto up = [](const eng::Component* c) { return c && c->game_object()->active_self(); };
    // The result panel counts as a dialog here. The skin window and the boost offer are not
    // checked, so a caller that must wait for those needs its own test.
    if (up(review_dlg_.get()) || up(quit_dlg_.get()) || up(setting_dlg_.get()) ||
        up(ranking_dlg_.get()) || up(pause_dlg_.get()) || up(result_.get())) {
        return true;
    }
    const HLY_Helper* helper = HLY_Helper::_instance;
    return helper && helper->more_game_menu();
}

// One press reaches one target at most: the more-games popup, else the registered menu, else a
// newly opened pause or quit dialog.
void InGameUIMgr::on_back_press() {
    // The more-games popup takes the key first, whatever menu is registered.
    if (HLY_Helper* helper = HLY_Helper::_instance) {
        if (UIMenuSequence* popup = helper->more_game_menu()) {
            popup->close_by_back_press();
            return;
        }
    }
    if (!last_menu_ui_) {
        // Opening registers the dialog as the next target.
        if (in_run(session_state())) {
            // Without a pause dialog the press does nothing during a run; it does not fall through
            // to the quit dialog.
            if (pause_dlg_) pause_dlg_->show_dlg();
        } else if (quit_dlg_) {
            quit_dlg_->show_dlg();
        }
        return;
    }
    // A menu that returns false has refused to close, as the pause and quit dialogs do while their
    // opening tween runs. It stays registered, so the next press tries it again.
    if (last_menu_ui_->close_by_back_press()) last_menu_ui_.reset();
}
