/*
 * Checks new box extents, repairs loaded ones and scales them for the physics world.
 */
#include "engine/physics/box_collider.h"

#include "engine/platform/log.h"

#include <glm/common.hpp>

namespace eng {

void BoxCollider::set_size(const glm::vec3& size) {
    if (!check_length(size.x, "size.x") || !check_length(size.y, "size.y") ||
        !check_length(size.z, "size.z")) {
        return;
    }
    size_ = size;
    shape_changed();
}

ColliderShape BoxCollider::world_shape(const glm::vec3& scale) const {
    ColliderShape s;
    s.kind = ShapeKind::kBox;
    // A mirrored axis must not give a negative extent: size 2 at scale -3 becomes 6.
    s.size = size_ * glm::abs(scale);
    return s;
}

void BoxCollider::sanitize() {
    sanitize_length(size_.x, 1.0f, "size.x");
    sanitize_length(size_.y, 1.0f, "size.y");
    sanitize_length(size_.z, 1.0f, "size.z");
}

}  // namespace eng
