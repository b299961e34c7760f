// The UI hub as far as the run needs it now: the one instance through which the boat reaches
// the gear gauge. Panels, state switches, the safe area and the back key come with the UI work.
#include "ui/in_game_ui_mgr.h"

void InGameUIMgr::awake() {
    inst_ = this;
}

void InGameUIMgr::update() {}

void InGameUIMgr::on_destroy() {
    if (inst_ == this) inst_ = nullptr;
}
