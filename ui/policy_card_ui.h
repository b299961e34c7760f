// When the lobby's policy card shows: in the lobby, until the player has agreed, and never
// over a run or the skin window. It asks without blocking: no dim, runs start as usual. Once
// agreed, the ticked card stays a moment so the player sees it took, then goes for good.
#pragma once

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class GameObject;
}

class PolicyCardUI : public eng::ComponentOf<PolicyCardUI> {
public:
    static constexpr float LINGER_TIME = 0.6f;  // seconds the ticked card stays

    // Wired in the scene: the card itself, a child of this object.
    eng::Ref<eng::GameObject> card_;

    static void describe(eng::FieldList<PolicyCardUI>& f);

    void start() override;
    void update() override;

private:
    // The lobby is up and nothing covers the card's place.
    static bool lobby_is_free();

    bool gone_ = false;
    float lingered_ = 0.0f;  // seconds since the agreement
};
