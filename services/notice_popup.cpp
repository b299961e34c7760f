#include "services/notice_popup.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

void NoticePopup::describe(eng::FieldList<NoticePopup>& f) {
    f.add("btn_ok_", &NoticePopup::btn_ok_);
}

void NoticePopup::awake() {
    // Documents cannot bind methods; a copy wires its own button when it wakes.
    if (wired_ || !btn_ok_) return;
    btn_ok_->on_click().add_listener([this] { on_btn_ok(); });
    wired_ = true;
}

void NoticePopup::on_btn_ok() {
    eng::destroy(game_object());
}
