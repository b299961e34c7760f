/*
 * Asks the player to rate the game and records whether the question is settled. Yes and no both
 * set the review flag through store_answered, while later and the back key close the dialog and
 * leave the record alone. The button handlers do nothing unless the dialog is shown, so a late tap
 * cannot store an answer.
 */
#include "ui/review_dlg.h"

#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "services/hly_helper.h"
#include "ui/dialog_steps.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/store_page.h"

void ReviewDlg::describe(eng::FieldList<ReviewDlg>& f) {
    f.add("btn_yes_", &ReviewDlg::btn_yes_)
        .add("btn_no_", &ReviewDlg::btn_no_)
        .add("btn_later_", &ReviewDlg::btn_later_);
}

void ReviewDlg::awake() {
    wire_buttons();
}

void ReviewDlg::wire_buttons() {
    if (wired_) return;
    if (btn_yes_) btn_yes_->on_click().add_listener([this] { on_btn_click_yes(); });
    if (btn_no_) btn_no_->on_click().add_listener([this] { on_btn_click_no(); });
    if (btn_later_) btn_later_->on_click().add_listener([this] { on_btn_click_later(); });
    wired_ = true;
}

void ReviewDlg::on_destroy() {
    InGameUIMgr::forget_menu(this);
}

void ReviewDlg::show_dlg() {
    wire_buttons();
    DialogSteps::play_click();
    DialogSteps::show(*this, *this);
}

void ReviewDlg::hide_dlg() {
    DialogSteps::play_click();
    DialogSteps::close(*this);
}

void ReviewDlg::store_answered() {
    JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!data) return;
    data->game_.set_is_review(true);
    // A failed save is only logged: the flag stays set in memory and the dialog closes as usual.
    if (!data->game_.save_game_info())
        eng::Log::error("Review answer: the game record was not saved");
}

void ReviewDlg::on_btn_click_yes() {
    if (!DialogSteps::is_shown(*this)) return;
    // The answer is saved before the store page opens, so it is already on record if the player
    // does not come back to the game.
    store_answered();
    DialogSteps::close(*this);
    HLY_Helper::FA_LogEvent("Click_Rateus");
    StorePage::open();
}

void ReviewDlg::on_btn_click_no() {
    if (!DialogSteps::is_shown(*this)) return;
    store_answered();
    hide_dlg();
}

void ReviewDlg::on_btn_click_later() {
    if (!DialogSteps::is_shown(*this)) return;
    hide_dlg();
}

bool ReviewDlg::close_by_back_press() {
    // While the dialog is still moving, the key press is refused and nothing closes.
    if (!DialogSteps::is_tween_done(*this)) return false;
    // Counts as later: the question may come again.
    if (DialogSteps::is_shown(*this)) hide_dlg();
    return true;
}
