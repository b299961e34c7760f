/*
 * Shows the sound and vibration switches from the saved game record and writes each flip back at
 * once. Handlers are wired once, by awake() or the first show_dlg(), whichever runs first. Opening
 * and closing go through DialogSteps, and InGameUIMgr is told of both. Achievements and
 * leaderboards share one path, which signs the player in first when needed.
 */
#include "ui/setting_dlg.h"

#include "audio/sound_manager.h"
#include "data/json_data_mgr.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/hly_helper.h"
#include "ui/dialog_steps.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/store_page.h"
#include "ui/widget_calls.h"

namespace {

// Null while there is no data manager; the switches then read as on, and flips are not stored.
GameSaveInfo* game_record() {
    return JsonDataMgr::inst_ ? &JsonDataMgr::inst_->game_ : nullptr;
}

// A failed save is only logged: the record in memory keeps the new value.
void save(GameSaveInfo& record) {
    if (!record.save_game_info()) eng::Log::error("Settings: the game record was not saved");
}

void show_achievements() {
    HLY_Helper::Instance()->GPGS_AGC_ShowAchievementUI();
}

void show_leader_boards() {
    HLY_Helper::Instance()->GPGS_AGC_ShowLeaderboardUI("");
}

}  // namespace

void SettingDlg::describe(eng::FieldList<SettingDlg>& f) {
    f.add("sound_opt_on_", &SettingDlg::sound_opt_on_)
        .add("sound_opt_off_", &SettingDlg::sound_opt_off_)
        .add("vive_opt_on_", &SettingDlg::vive_opt_on_)
        .add("vive_opt_off_", &SettingDlg::vive_opt_off_)
        .add("ios_group_", &SettingDlg::ios_group_)
        .add("android_group_", &SettingDlg::android_group_)
        .add("txt_ver_", &SettingDlg::txt_ver_)
        .add("btn_close_", &SettingDlg::btn_close_)
        .add("btn_review_", &SettingDlg::btn_review_)
        .add("btn_achievements_", &SettingDlg::btn_achievements_)
        .add("btn_leader_boards_", &SettingDlg::btn_leader_boards_)
        .add("btn_game_center_", &SettingDlg::btn_game_center_);
}

void SettingDlg::awake() {
    wire_buttons();
}

// Called from awake() and again from show_dlg(); wired_ keeps the handlers from being attached
// twice.
void SettingDlg::wire_buttons() {
    if (wired_) return;
    // The shown marker of a switch flips it.
    on_click(sound_opt_on_, [this] { on_btn_sound_opt(false); });
    on_click(sound_opt_off_, [this] { on_btn_sound_opt(true); });
    on_click(vive_opt_on_, [this] { on_btn_vive_opt(false); });
    on_click(vive_opt_off_, [this] { on_btn_vive_opt(true); });
    on_click(btn_close_, [this] { hide_dlg(); });
    on_click(btn_review_, [this] { on_btn_review(); });
    on_click(btn_achievements_, [this] { on_btn_achievements(); });
    on_click(btn_leader_boards_, [this] { on_btn_leader_boards(); });
    on_click(btn_game_center_, [this] { on_btn_leader_boards(); });
    wired_ = true;
}

// Without this InGameUIMgr could keep a destroyed dialog as its back-key target.
void SettingDlg::on_destroy() {
    InGameUIMgr::forget_menu(this);
}

void SettingDlg::show_dlg() {
    wire_buttons();
    // Read before the object is activated, so that a call on a dialog already open refreshes it
    // without playing the opening again.
    const bool was_shown = DialogSteps::is_shown(*this);
    game_object()->set_active(true);
    DialogSteps::register_menu(*this);
    show_switches();
    const bool ios = eng::Application::is_ios();
    set_visible(ios_group_, ios);
    set_visible(android_group_, !ios);
    if (!was_shown) DialogSteps::open(*this);
    DialogSteps::play_click();
    if (txt_ver_) txt_ver_->set_text(VERSION_PREFIX + eng::Application::version());
    if (InGameUIMgr::inst_) InGameUIMgr::inst_->on_setting_open(true);
}

// The record stores "off" flags, so a missing record gives false for both and shows both switches
// as on.
void SettingDlg::show_switches() {
    const GameSaveInfo* record = game_record();
    const bool sound_off = record && record->is_sound_off();
    const bool vive_off = record && record->is_vivarate_off();
    set_visible(sound_opt_off_, sound_off);
    set_visible(sound_opt_on_, !sound_off);
    set_visible(vive_opt_off_, vive_off);
    set_visible(vive_opt_on_, !vive_off);
}

void SettingDlg::hide_dlg() {
    DialogSteps::play_click();
    // A close asked for while a tween still runs is dropped, not queued.
    if (!DialogSteps::is_tween_done(*this)) return;
    DialogSteps::close(*this);
    if (InGameUIMgr::inst_) InGameUIMgr::inst_->on_setting_open(false);
}

// Here on is the wanted state, not the present one. With sound on, a click on the shown marker
// passes false: the off marker appears, the record stores off = true and the manager is muted.
// Without a record the mute still applies but is not kept.
void SettingDlg::on_btn_sound_opt(bool on) {
    if (!DialogSteps::is_shown(*this)) return;
    // The click comes first, so switching off fades it with everything else.
    DialogSteps::play_click();
    set_visible(sound_opt_off_, !on);
    set_visible(sound_opt_on_, on);
    if (GameSaveInfo* record = game_record()) {
        record->set_is_sound_off(!on);
        save(*record);
    }
    if (SoundManager::s_Inst) SoundManager::s_Inst->SetMute(!on);
}

// The same steps as for sound, except that the new value goes to the record alone.
void SettingDlg::on_btn_vive_opt(bool on) {
    if (!DialogSteps::is_shown(*this)) return;
    DialogSteps::play_click();
    set_visible(vive_opt_off_, !on);
    set_visible(vive_opt_on_, on);
    if (GameSaveInfo* record = game_record()) {
        record->set_is_vivarate_off(!on);
        save(*record);
    }
}

void SettingDlg::on_btn_review() {
    if (!DialogSteps::is_shown(*this)) return;
    DialogSteps::play_click();
    // Logged before the store opens, so the click counts even when no page could be opened.
    HLY_Helper::FA_LogEvent("Click_Rateus");
    StorePage::open();
}

void SettingDlg::on_btn_achievements() {
    open_games_service_view(&show_achievements);
}

void SettingDlg::on_btn_leader_boards() {
    open_games_service_view(&show_leader_boards);
}

void SettingDlg::open_games_service_view(void (*show)()) {
    if (!DialogSteps::is_shown(*this)) return;
    HLY_Helper* helper = HLY_Helper::Instance();
    // A signed-in player is not signed in again; the view opens only off a signed-in phone.
    if (!helper->TW_GuestID.empty()) {
        DialogSteps::play_click();
        show();
        return;
    }
    // The login answers later, when the dialog may be closed or destroyed, so the callback tests
    // both before it calls show.
    const eng::Ref<SettingDlg> self(this);
    helper->TWPlugin_LoginGameCenter([self, show](bool success) {
        if (success && self && DialogSteps::is_shown(*self)) show();
    });
}

bool SettingDlg::close_by_back_press() {
    // Tested here as well as in hide_dlg(), which returns nothing: false tells the caller that the
    // dialog stays the back-key target.
    if (!DialogSteps::is_tween_done(*this)) return false;
    DialogSteps::play_click();
    hide_dlg();
    return true;
}
