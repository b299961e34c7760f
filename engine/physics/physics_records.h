// The world's bookkeeping for each body and collider in it (internal to engine/physics).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <vector>

namespace eng {

class Collider;
class Rigidbody;
struct BodyRecord;

// Collision objects say what they stand for in their user index.
constexpr int OBJECT_OF_COLLIDER = 1;  // user pointer: ColliderRecord
constexpr int OBJECT_OF_BODY = 2;      // user pointer: BodyRecord

constexpr uint64_t NEVER_SEEN = std::numeric_limits<uint64_t>::max();

struct ColliderRecord {
    Collider* collider = nullptr;
    uint64_t serial = 0;  // registration order: keeps contact reactions in a stable order
    // The body it moves with (as a solid part or an attached trigger); nullptr when static.
    BodyRecord* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // Static colliders and triggers have their own object; solid parts live in the compound.
    std::unique_ptr<btCollisionObject> object;
    bool placed = false;
    bool shape_dirty = true;
    bool replace = false;
    glm::vec3 built_scale{0.0f};
    uint64_t seen_change = NEVER_SEEN;  // transform change count at the last sync
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;                  // the shape of a body without solid colliders
    std::vector<ColliderRecord*> parts;  // compound children, in child order
    bool rebuild = true;
    bool built_kinematic = false;
    float built_mass = 0.0f;
    uint64_t seen_change = NEVER_SEEN;
    btTransform pose_before_step;
    btVector3 velocity_before_step{0, 0, 0};  // units/s, for collision reactions
};

}  // namespace eng
