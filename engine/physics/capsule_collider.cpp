/*
 * Keeps a capsule's radius, height and axis valid, whether they come from a setter or a document,
 * and scales them for the physics world. The setters refuse a bad value; sanitize replaces one.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace eng {

void CapsuleCollider::set_radius(float radius) {
    if (!check_length(radius, "radius")) return;
    radius_ = radius;
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    if (!check_length(height, "height")) return;
    height_ = height;
    shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
    // world_shape() indexes a vector with direction_, so it must stay within 0 to 2.
    if (axis < AXIS_X || axis > AXIS_Z) {
        Log::error("CapsuleCollider on {0}: direction {1} is not 0, 1 or 2; kept {2}",
                   game_object() ? game_object()->name() : "", axis, direction_);
        return;
    }
    direction_ = axis;
    shape_changed();
}

ColliderShape CapsuleCollider::world_shape(const glm::vec3& scale) const {
    const glm::vec3 a = glm::abs(scale);
    // The radius grows with the larger of the two cross axes, the height with its own axis.
    const float along = a[direction_];
    // With direction 1 and scale (2, 3, -4), across is the larger of 4 and 2 and along is 3, so
    // radius 0.5 and height 2 become 2 and 6.
    const float across = std::max(a[(direction_ + 1) % 3], a[(direction_ + 2) % 3]);
    ColliderShape s;
    s.kind = ShapeKind::kCapsule;
    s.radius = radius_ * across;
    s.height = height_ * along;
    s.axis = direction_;
    return s;
}

void CapsuleCollider::sanitize() {
    sanitize_length(radius_, 0.5f, "radius");
    sanitize_length(height_, 2.0f, "height");
    if (direction_ < AXIS_X || direction_ > AXIS_Z) {
        Log::error("CapsuleCollider on {0}: direction {1} is not 0, 1 or 2; using 1",
                   game_object()->name(), direction_);
        direction_ = AXIS_Y;
    }
}

}  // namespace eng
