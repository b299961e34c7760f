// The policy agreement: two check boxes that, once both are on, store the agreement (the
// "HLYPOLICY" preference and the game record), report it to the publisher SDK and log it, then
// lock, so it cannot be withdrawn. The lobby's card is this component's panel; the boot
// scene's panel sends its own boxes through agree_once(), so the agreement is sent from one
// place only.
#pragma once

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Toggle;
}

class HLY_Policy : public eng::ComponentOf<HLY_Policy> {
public:
    static constexpr const char* AGREE_EVENT = "Agree_Policy";

    // Wired in the scene.
    eng::Ref<eng::Toggle> TG_agree1;
    eng::Ref<eng::Toggle> TG_agree2;

    // Either record of it: the preference or the game record.
    static bool is_agreed();
    // With both boxes on and not yet locked: locks them and, unless the player had already
    // agreed, stores, reports and logs the agreement. True when this call stored it.
    static bool agree_once(eng::Toggle* first, eng::Toggle* second);

    void ChangeAgreeToggles();
    // The detail links; there are no pages to open.
    void ClickedAgreeBtns(int num) { (void)num; }

    static void describe(eng::FieldList<HLY_Policy>& f);

    void awake() override;

private:
    static void store_agreement();
};
