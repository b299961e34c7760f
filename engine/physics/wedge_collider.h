// A ramp: a box of the given size whose top face slopes from its back bottom edge (-z) up to its
// front top edge (+z), so anything moving along +z runs up it.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class WedgeCollider : public ColliderOf<WedgeCollider> {
public:
    WedgeCollider() = default;

    // Full extents of the bounding box in the object's frame, units.
    const glm::vec3& size() const { return size_; }
    void set_size(const glm::vec3& size);

    ColliderShape world_shape(const glm::vec3& scale) const override;

    template <class List>
    static void describe(List& f) {
        describe_collider<WedgeCollider>(f);
        f.add("size", &WedgeCollider::size_);
    }

private:
    void sanitize() override;

    glm::vec3 size_{1.0f};
};

}  // namespace eng
