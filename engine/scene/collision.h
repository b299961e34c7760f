// What a collision reaction receives; the physics layer fills it.
#pragma once

#include <glm/vec3.hpp>

namespace eng {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;       // the other collider
    GameObject* game_object = nullptr;  // the other collider's object
    glm::vec3 point{0.0f};              // first contact point, world units
    glm::vec3 normal{0.0f};             // contact normal, pointing at us
    glm::vec3 relative_velocity{0.0f};  // units per second
    float impulse = 0.0f;               // newton-seconds
};

}  // namespace eng
