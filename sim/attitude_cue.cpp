#include "sim/attitude_cue.h"

#include <glm/common.hpp>

#include <algorithm>

#include "core/setup.h"
#include "core/util.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "sim/balance_guide.h"

glm::vec4 AttitudeCue::tint_for(const Setup& setup, float rating) {
    if (rating >= setup.BOUNCE_BALANCE) return LEVEL_COLOR;
    const float span = std::max(setup.BOUNCE_BALANCE - WARM_FROM, 1e-3f);
    const float t = std::clamp((rating - WARM_FROM) / span, 0.0f, 1.0f);
    return glm::mix(FAR_COLOR, NEAR_COLOR, t);
}

float AttitudeCue::tilt_for(float pitch) {
    // The glyph's bow points right: turning it about the view axis by +θ lifts the bow.
    return -Util::make_rotate_360_to_180_degree(pitch);
}

void AttitudeCue::describe(eng::FieldList<AttitudeCue>& f) {
    f.add("attitude_", &AttitudeCue::attitude_);
}

void AttitudeCue::late_update() {
    // After the guide has copied this frame's attitude into the ring.
    if (!attitude_) return;
    transform()->set_local_euler_angles({0.0f, 0.0f, tilt_for(attitude_->euler_angles().x)});
    const glm::vec4 tint =
        tint_for(Setup::current(), BalanceGuide::get_boat_balance_range(*attitude_));
    for (eng::MeshRenderer* part : game_object()->get_components_in_children<eng::MeshRenderer>()) {
        part->set_color(COLOR_NAME, tint);
    }
}
