// A sphere; a non-uniform scale grows it by its largest axis.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public ColliderOf<SphereCollider> {
public:
    SphereCollider() = default;

    float radius() const { return radius_; }  // units
    void set_radius(float radius);

    ColliderShape world_shape(const glm::vec3& scale) const override;

    template <class List>
    static void describe(List& f) {
        describe_collider<SphereCollider>(f);
        f.add("radius", &SphereCollider::radius_);
    }

private:
    void sanitize() override;

    float radius_ = 0.5f;
};

}  // namespace eng
