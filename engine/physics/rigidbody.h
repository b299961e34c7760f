// A body simulated by the physics world. Its colliders are those on its object and on its
// descendants (up to the next Rigidbody down). Its centre of mass is its object's origin.
//
// Semantics the game relies on:
// - A transform moved by code is carried into the body before the next step (a teleport that
//   keeps the velocity); after the step a dynamic body writes its pose back to the transform.
// - add_force(F, kForce) and kAcceleration act during the next step: dv = F * dt / m (or a * dt).
//   kImpulse and kVelocityChange are applied at the start of the next step: dv = J / m (or dv).
// - drag damps as v *= 1 / (1 + drag * dt) per step, angular_drag likewise for the spin.
// - Frozen axes keep their world position / rotation whatever forces, contacts or velocities
//   say; moving the transform by code still moves them.
// - Bodies never sleep: the game moves them by code at any time.
// Velocities are in units per second, angular velocity in radians per second.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/scene/component_of.h"

namespace eng {

struct BodyRecord;

enum class ForceMode { kForce, kAcceleration, kImpulse, kVelocityChange };

// Bit flags for Rigidbody::set_constraints.
enum RigidbodyConstraint : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    Rigidbody() = default;
    // Settings and velocities; the copy is not in any world.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }  // kilograms, > 0
    void set_mass(float mass);
    float drag() const { return drag_; }  // 1/s, >= 0
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }  // 1/s, >= 0
    void set_angular_drag(float drag);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use) { use_gravity_ = use; }
    // A kinematic body follows its transform, pushes dynamic bodies and ignores forces.
    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool kinematic);
    uint32_t constraints() const { return constraints_; }
    void set_constraints(uint32_t flags);

    glm::vec3 velocity() const;
    void set_velocity(const glm::vec3& v);
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(const glm::vec3& w);

    // Ignored (no error) while the body is kinematic or out of the world.
    void add_force(const glm::vec3& force, ForceMode mode = ForceMode::kForce);

    bool in_world() const { return record_ != nullptr; }

    void on_enable() override;
    void on_disable() override;

    template <class List>
    static void describe(List& f) {
        f.add("mass", &Rigidbody::mass_);
        f.add("drag", &Rigidbody::drag_);
        f.add("angular_drag", &Rigidbody::angular_drag_);
        f.add("use_gravity", &Rigidbody::use_gravity_);
        f.add("is_kinematic", &Rigidbody::is_kinematic_);
        f.add("constraints", &Rigidbody::constraints_);
    }

private:
    friend class PhysicsWorld;

    // Logs and returns false for a value that is negative or not finite.
    bool check_non_negative(float value, const char* field) const;
    void clear_pending();
    // Values read from a document skip the setters: bad ones are logged and replaced here.
    void sanitize();
    // Start of a step: settings, gravity, the forces and impulses added since the last one.
    void apply_inputs(const glm::vec3& gravity);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    uint32_t constraints_ = kFreezeNone;
    // Used while out of the world; the body holds the live values.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angular_velocity_{0.0f};
    // Accumulated until the next step.
    glm::vec3 pending_force_{0.0f};         // newtons
    glm::vec3 pending_acceleration_{0.0f};  // units/s^2
    glm::vec3 pending_impulse_{0.0f};       // newton-seconds
    glm::vec3 pending_velocity_change_{0.0f};
    BodyRecord* record_ = nullptr;
};

}  // namespace eng
