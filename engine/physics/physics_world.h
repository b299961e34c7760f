// The one dynamics world: stepped once per physics stage of the frame, at exactly
// Time::FIXED_DELTA_TIME, with trigger and collision reactions dispatched right after the step.
// Made on first use; components join and leave it as they are enabled and disabled.
//
// Contact reactions, as mature engines do them:
// - on_trigger_enter / on_trigger_exit(other) when a trigger and another collider start / stop
//   overlapping and at least one of them moves with a Rigidbody; on_collision_enter when two
//   solid colliders start touching and at least one is on a dynamic body.
// - Each reaction goes to the enabled components of the collider's object and, when the body it
//   moves with sits on another object, to that object's components too.
// - Collision: point halfway between the surfaces, normal pointing at the receiver, relative
//   velocity = the other's velocity minus the receiver's at the start of the step (so the
//   impact speed, not the speed after the solver stopped it), impulse summed over the pair.
// - A collider that leaves the world (disabled, deactivated, destroyed) drops its contacts
//   silently: no exit reaction on either side, and a fresh enter when it comes back inside.
#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/physics/collider_shape.h"
#include "engine/physics/raycast_hit.h"
#include "engine/time/time.h"

namespace eng {

class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    static constexpr float STEP_SECONDS = Time::FIXED_DELTA_TIME;
    static constexpr float DEFAULT_GRAVITY_Y = -9.81f;  // units/s^2

    static glm::vec3 gravity();
    static void set_gravity(const glm::vec3& gravity);

    // One fixed step: transforms in, simulate, poses out, reactions. The physics stage calls it.
    static void step();

    // The closest collider along the ray within max_distance units; triggers only when asked.
    static std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float max_distance, bool hit_triggers = false);

    // Every collider in the world with its world pose, for the debug draw.
    static std::vector<ColliderPose> collider_poses();

    // Frees the world and its hook; the next use makes a fresh one (tests).
    static void reset();

private:
    friend class Collider;
    friend class Rigidbody;

    static void add_body(Rigidbody* body);
    static void remove_body(Rigidbody* body);
    static void add_collider(Collider* collider);
    static void remove_collider(Collider* collider);
    static void collider_changed(Collider* collider);
    static Rigidbody* attached_rigidbody(const Collider* collider);
};

}  // namespace eng
