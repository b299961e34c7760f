// A collider's shape in world units (its object's scale applied), and a collider's world pose
// as the debug draw lists them.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

class Collider;

enum class ShapeKind { kBox, kSphere, kCapsule, kWedge };

struct ColliderShape {
    ShapeKind kind = ShapeKind::kBox;
    glm::vec3 size{1.0f};  // box and wedge: full extents, units
    float radius = 0.5f;   // sphere and capsule, units
    float height = 2.0f;   // capsule: end to end, caps included, units
    int axis = 1;          // capsule: 0 x, 1 y, 2 z of the collider's own frame
};

struct ColliderPose {
    const Collider* collider = nullptr;
    ColliderShape shape;
    glm::vec3 position{0.0f};  // world position of the shape's centre
    glm::quat rotation = glm::identity<glm::quat>();
    bool is_trigger = false;
};

}  // namespace eng
