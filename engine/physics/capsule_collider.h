// A capsule along one axis of its object's frame. The height runs end to end, caps included;
// a height below twice the radius leaves a sphere.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class CapsuleCollider : public ColliderOf<CapsuleCollider> {
public:
    static constexpr int AXIS_X = 0;
    static constexpr int AXIS_Y = 1;
    static constexpr int AXIS_Z = 2;

    CapsuleCollider() = default;

    float radius() const { return radius_; }  // units
    void set_radius(float radius);
    float height() const { return height_; }  // units
    void set_height(float height);
    int direction() const { return direction_; }
    void set_direction(int axis);

    ColliderShape world_shape(const glm::vec3& scale) const override;

    template <class List>
    static void describe(List& f) {
        describe_collider<CapsuleCollider>(f);
        f.add("radius", &CapsuleCollider::radius_);
        f.add("height", &CapsuleCollider::height_);
        f.add("direction", &CapsuleCollider::direction_);
    }

private:
    void sanitize() override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = AXIS_Y;
};

}  // namespace eng
