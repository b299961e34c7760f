// An axis-aligned box in its object's frame.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public ColliderOf<BoxCollider> {
public:
    BoxCollider() = default;

    // Full extents in the object's frame, units; negative components are refused.
    const glm::vec3& size() const { return size_; }
    void set_size(const glm::vec3& size);

    ColliderShape world_shape(const glm::vec3& scale) const override;

    template <class List>
    static void describe(List& f) {
        describe_collider<BoxCollider>(f);
        f.add("size", &BoxCollider::size_);
    }

private:
    void sanitize() override;

    glm::vec3 size_{1.0f};
};

}  // namespace eng
