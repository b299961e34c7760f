// The shared body of colliders sized by a box (the box itself and the ramp): full extents in the
// object's frame, checked the same way, scaled with the object.
#pragma once

#include <glm/common.hpp>

#include "engine/physics/collider.h"

namespace eng {

template <class T, ShapeKind KIND>
class BoxShapedCollider : public ColliderOf<T> {
public:
    // Full extents in the object's frame, units; negative components are refused.
    const glm::vec3& size() const { return size_; }
    void set_size(const glm::vec3& size) {
        if (!this->check_length(size.x, "size.x") || !this->check_length(size.y, "size.y") ||
            !this->check_length(size.z, "size.z")) {
            return;
        }
        size_ = size;
        this->shape_changed();
    }

    ColliderShape world_shape(const glm::vec3& scale) const override {
        ColliderShape s;
        s.kind = KIND;
        s.size = size_ * glm::abs(scale);
        return s;
    }

    template <class List>
    static void describe(List& f) {
        Collider::describe_collider<T>(f);
        f.add("size", static_cast<glm::vec3 T::*>(&BoxShapedCollider::size_));
    }

protected:
    BoxShapedCollider() = default;
    BoxShapedCollider(const BoxShapedCollider&) = default;

private:
    void sanitize() override {
        this->sanitize_length(size_.x, 1.0f, "size.x");
        this->sanitize_length(size_.y, 1.0f, "size.y");
        this->sanitize_length(size_.z, 1.0f, "size.z");
    }

    glm::vec3 size_{1.0f};
};

}  // namespace eng
