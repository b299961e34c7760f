#include "ui/quit_dlg.h"

#include "data/json_data_mgr.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "ui/dialog_steps.h"
#include "ui/in_game_ui_mgr.h"

void QuitDlg::describe(eng::FieldList<QuitDlg>& f) {
    f.add("btn_yes_", &QuitDlg::btn_yes_).add("btn_close_", &QuitDlg::btn_close_);
}

void QuitDlg::awake() {
    wire_buttons();
}

void QuitDlg::wire_buttons() {
    if (wired_) return;
    if (btn_yes_) btn_yes_->on_click().add_listener([this] { on_btn_yes(); });
    if (btn_close_) btn_close_->on_click().add_listener([this] { on_btn_close(); });
    wired_ = true;
}

void QuitDlg::on_destroy() {
    InGameUIMgr::forget_menu(this);
}

void QuitDlg::show_dlg() {
    wire_buttons();
    DialogSteps::play_click();
    DialogSteps::show(*this, *this);
}

void QuitDlg::hide_dlg() {
    if (DialogSteps::is_tween_done(*this)) DialogSteps::close(*this);
}

void QuitDlg::on_btn_close() {
    if (!DialogSteps::is_shown(*this)) return;
    DialogSteps::play_click();
    hide_dlg();
}

void QuitDlg::on_btn_yes() {
    if (!DialogSteps::is_shown(*this) || eng::Application::quit_requested()) return;
    // Every change is saved as it happens; this last write makes sure nothing is lost when the
    // process goes. The time of leaving is stored by the session as the application quits.
    if (JsonDataMgr* data = JsonDataMgr::inst_.get()) {
        if (!data->user_.save_user_info()) eng::Log::error("Quit: the player record was not saved");
        if (!data->game_.save_game_info()) eng::Log::error("Quit: the game record was not saved");
    }
    eng::Application::quit();
}

bool QuitDlg::close_by_back_press() {
    if (!DialogSteps::is_tween_done(*this)) return false;
    DialogSteps::play_click();
    hide_dlg();
    return true;
}
