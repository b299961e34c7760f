// The pitch glyph beside the balance ring: a side view of the boat that tilts as the bow does,
// nose up above its level bar, nose down below it. From the chase camera a hull pitched up and
// one pitched down show the same outline; the glyph never does. Its tint warms as the boat
// comes level: red far off, yellow close, green once a landing would count (the ring keeps its
// own colours).
#pragma once

#include <glm/vec4.hpp>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

class Setup;

class AttitudeCue : public eng::ComponentOf<AttitudeCue> {
public:
    static constexpr const char* COLOR_NAME = "_Color";
    static constexpr float WARM_FROM = 0.4f;  // rating below which the glyph stays red
    static constexpr glm::vec4 FAR_COLOR{1.0f, 0.22f, 0.15f, 1.0f};
    static constexpr glm::vec4 NEAR_COLOR{1.0f, 0.85f, 0.15f, 1.0f};
    static constexpr glm::vec4 LEVEL_COLOR{0.25f, 0.95f, 0.35f, 1.0f};

    eng::Ref<eng::Transform> attitude_;  // wired: the ring that copies the model's attitude

    // The glyph's tint at a rating: red up to WARM_FROM, warming to yellow just under the
    // balanced rating, green from it on.
    static glm::vec4 tint_for(const Setup& setup, float rating);
    // The glyph's tilt in the screen plane for a pitch (degrees, + nose down): nose up tilts it
    // up.
    static float tilt_for(float pitch);

    static void describe(eng::FieldList<AttitudeCue>& f);

    void late_update() override;
};
