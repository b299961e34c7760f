// The policy-agreement panel's two check boxes: once both are on, the agreement is stored under
// "HLYPOLICY", reported to the publisher SDK, and the boxes lock (it cannot be withdrawn).
#pragma once

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Toggle;
}

class HLY_Policy : public eng::ComponentOf<HLY_Policy> {
public:
    // Wired in the scene.
    eng::Ref<eng::Toggle> TG_agree1;
    eng::Ref<eng::Toggle> TG_agree2;

    void ChangeAgreeToggles();
    void ClickedAgreeBtns(int num) { (void)num; }

    static void describe(eng::FieldList<HLY_Policy>& f);
};
