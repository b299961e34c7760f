// What PhysicsWorld::raycast reports.
#pragma once

#include <glm/vec3.hpp>

namespace eng {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world units
    glm::vec3 normal{0.0f};  // unit, facing the ray's origin side
    float distance = 0.0f;   // units from the origin
};

}  // namespace eng
