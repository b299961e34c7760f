// The UI hub as far as the run needs it now: the one instance through which the boat reaches
// the gear gauge, and the in-run markers. Panels, state switches, the safe area and the back key
// come with the UI work.
#include "ui/in_game_ui_mgr.h"

#include "engine/scene/game_object.h"

namespace {

// Touches the object only when its visibility has to change.
void set_visible(eng::GameObject* object, bool show) {
    if (object && object->active_self() != show) object->set_active(show);
}

}  // namespace

void InGameUIMgr::awake() {
    inst_ = this;
}

void InGameUIMgr::update() {}

void InGameUIMgr::on_destroy() {
    if (inst_ == this) inst_ = nullptr;
}

void InGameUIMgr::show_jump_guide(bool show) {
    set_visible(jump_guide_.get(), show);
}

void InGameUIMgr::show_new_record(bool show) {
    set_visible(new_record_marker_.get(), show);
}
