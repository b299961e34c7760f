// The pause dialog owns the time scale from its opening until a close that finds the opening
// bounce over; every close path goes through hide_dlg, so the game cannot stay frozen.
#include "ui/pause_dlg.h"

#include "audio/sound_manager.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "services/hly_helper.h"
#include "sim/boat_controller.h"
#include "sim/cam_script.h"
#include "ui/dialog_steps.h"
#include "ui/in_game_ui_mgr.h"

namespace {

BoatController* boat() {
    return InGameMgr::inst_ ? InGameMgr::inst_->boat() : nullptr;
}

bool in_run() {
    if (!InGameMgr::inst_) return false;
    const eGameState s = InGameMgr::inst_->game_state();
    return s == eGameState::kPlay || s == eGameState::kInputEnd;
}

}  // namespace

void PauseDlg::describe(eng::FieldList<PauseDlg>& f) {
    f.add("btn_resume_", &PauseDlg::btn_resume_).add("btn_home_", &PauseDlg::btn_home_);
}

void PauseDlg::awake() {
    wire_buttons();
}

void PauseDlg::wire_buttons() {
    if (wired_) return;
    // Documents cannot bind methods, so the buttons are wired here.
    if (btn_resume_) btn_resume_->on_click().add_listener([this] { on_btn_resume(); });
    if (btn_home_) btn_home_->on_click().add_listener([this] { on_btn_home(); });
    wired_ = true;
}

void PauseDlg::on_destroy() {
    // A scene torn down while paused must not leave the next one frozen.
    if (freezing_) eng::Time::set_time_scale(1.0f);
    freezing_ = false;
    InGameUIMgr::forget_menu(this);
}

void PauseDlg::show_dlg() {
    wire_buttons();
    if (DialogSteps::is_shown(*this)) {
        // A second opening only takes the back key again; the run is already frozen.
        DialogSteps::register_menu(*this);
        return;
    }
    game_object()->set_active(true);
    DialogSteps::register_menu(*this);
    if (BoatController* b = boat()) b->on_pause();
    if (SoundManager::s_Inst) SoundManager::s_Inst->StopBGM();
    DialogSteps::open(*this);
    eng::Time::set_time_scale(0.0f);
    freezing_ = true;
    HLY_Helper::FA_LogEvent("Click_Pause");
    DialogSteps::play_click();
}

void PauseDlg::hide_dlg() {
    if (!DialogSteps::is_tween_done(*this)) return;
    DialogSteps::close(*this);
    if (freezing_) eng::Time::set_time_scale(1.0f);
    freezing_ = false;
}

void PauseDlg::on_btn_resume() {
    // A click that lands as the dialog goes away does nothing twice.
    if (!DialogSteps::is_shown(*this) || !DialogSteps::is_tween_done(*this)) return;
    DialogSteps::play_click();
    hide_dlg();
    if (BoatController* b = boat()) b->on_resume();
    HLY_Helper::FA_LogEvent("Pause_Choice", "PauseChoice", "Resume");
}

void PauseDlg::on_btn_home() {
    if (!DialogSteps::is_shown(*this) || !DialogSteps::is_tween_done(*this)) return;
    DialogSteps::play_click();
    hide_dlg();
    if (!in_run()) return;
    CamScript* cam = ObjectMgr::inst_ ? ObjectMgr::inst_->cam_script_.get() : nullptr;
    if (cam) cam->on_pause_to_home();
    InGameMgr::inst_->change_state(eGameState::kResetPlay);
    HLY_Helper::FA_LogEvent("Pause_Choice", "PauseChoice", "Home");
}

bool PauseDlg::close_by_back_press() {
    if (!DialogSteps::is_tween_done(*this)) return false;
    DialogSteps::play_click();
    hide_dlg();
    return true;
}
