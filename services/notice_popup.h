// The notice popup's own close: its button removes the popup copy it sits on.
#pragma once

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Button;
}

class NoticePopup : public eng::ComponentOf<NoticePopup> {
public:
    eng::Ref<eng::Button> btn_ok_;  // wired in the template

    void awake() override;
    void on_btn_ok();

    static void describe(eng::FieldList<NoticePopup>& f);

private:
    bool wired_ = false;
};
