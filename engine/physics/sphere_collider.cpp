/*
 * Keeps a sphere's radius checked, reports accepted changes through shape_changed and scales the
 * radius for the world shape.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/platform/log.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::set_radius(float radius) {
    if (!check_length(radius, "radius")) return;
    radius_ = radius;
    shape_changed();
}

ColliderShape SphereCollider::world_shape(const glm::vec3& scale) const {
    ColliderShape s;
    s.kind = ShapeKind::kSphere;
    // abs handles mirrored axes: radius 0.5 at scale (-3, 1, 2) gives 1.5.
    s.radius = radius_ * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return s;
}

void SphereCollider::sanitize() {
    sanitize_length(radius_, 0.5f, "radius");
}

}  // namespace eng
