/*
 * Keeps a body's settings, velocities and queued forces, and feeds them to its Bullet body at the
 * start of a step. Setters and add_force check their input and mostly just store it; apply_inputs,
 * which needs record_, pushes it into Bullet and empties the queues. While record_ is set the
 * Bullet body holds the live velocities, otherwise velocity_ and angular_velocity_ do. on_enable
 * repairs the settings before joining the world, and on_disable saves the live velocities before
 * leaving it.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bullet damps as v *= (1 - d)^dt; this d gives v *= 1 / (1 + drag * dt) at our fixed step.
float bullet_damping(float drag) {
    const double dt = PhysicsWorld::STEP_SECONDS;
    // If the step were 0.02 s, drag 0.5 would give 1.01^-50 = 0.608, so d = 0.392; Bullet's
    // 0.608^0.02 = 0.990 is then 1 / 1.01.
    const double d = 1.0 - std::pow(1.0 + drag * dt, -1.0 / dt);
    return static_cast<float>(std::clamp(d, 0.0, 1.0));
}

// A set flag gives 0 on its axis: constraints 5 (position X and Z) yield (0, 1, 0).
btVector3 axis_factor(uint32_t constraints, uint32_t x, uint32_t y, uint32_t z) {
    return btVector3(constraints & x ? 0 : 1, constraints & y ? 0 : 1, constraints & z ? 0 : 1);
}

}  // namespace

// Velocities come through the getters because the source's own fields may be stale while it is in
// the world. Queued forces and record_ are not copied and start out empty.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angular_drag_(other.angular_drag_),
      use_gravity_(other.use_gravity_),
      is_kinematic_(other.is_kinematic_),
      constraints_(other.constraints_),
      velocity_(other.velocity()),
      angular_velocity_(other.angular_velocity()) {}

Rigidbody::~Rigidbody() {
    if (record_) PhysicsWorld::remove_body(this);
}

bool Rigidbody::check_non_negative(float value, const char* field) const {
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::error("Rigidbody on {0}: {1} {2} is invalid; kept the old value",
               game_object() ? game_object()->name() : "", field, value);
    return false;
}

void Rigidbody::set_mass(float mass) {
    if (!check_non_negative(mass, "mass")) return;
    // Zero passes the shared check, since it is valid for drag, so mass rejects it here; Bullet
    // treats a zero-mass body as static.
    if (mass == 0.0f) {
        Log::error("Rigidbody on {0}: mass 0 is invalid (use is_kinematic); kept {1}",
                   game_object() ? game_object()->name() : "", mass_);
        return;
    }
    mass_ = mass;
}

void Rigidbody::set_drag(float drag) {
    if (check_non_negative(drag, "drag")) drag_ = drag;
}

void Rigidbody::set_angular_drag(float drag) {
    if (check_non_negative(drag, "angular_drag")) angular_drag_ = drag;
}

void Rigidbody::set_is_kinematic(bool kinematic) {
    if (kinematic == is_kinematic_) return;
    is_kinematic_ = kinematic;
    // Drops forces queued under the old mode, so switching to kinematic and back before a step
    // does not release them later.
    clear_pending();
}

void Rigidbody::set_constraints(uint32_t flags) {
    // Unknown bits are dropped: 65 & 63 leaves 1, kFreezePositionX.
    constraints_ = flags & kFreezeAll;
}

glm::vec3 Rigidbody::velocity() const {
    return record_ ? to_glm(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(const glm::vec3& v) {
    if (!finite(v)) {
        Log::error("Rigidbody on {0}: velocity is not finite; ignored",
                   game_object() ? game_object()->name() : "");
        return;
    }
    velocity_ = v;
    if (record_) record_->body->setLinearVelocity(to_bt(v));
}

glm::vec3 Rigidbody::angular_velocity() const {
    return record_ ? to_glm(record_->body->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(const glm::vec3& w) {
    if (!finite(w)) {
        Log::error("Rigidbody on {0}: angular velocity is not finite; ignored",
                   game_object() ? game_object()->name() : "");
        return;
    }
    angular_velocity_ = w;
    if (record_) record_->body->setAngularVelocity(to_bt(w));
}

void Rigidbody::add_force(const glm::vec3& force, ForceMode mode) {
    // One NaN or infinity would spoil the whole sum for the coming step.
    if (!finite(force)) {
        Log::error("Rigidbody on {0}: force is not finite; ignored",
                   game_object() ? game_object()->name() : "");
        return;
    }
    if (!record_ || is_kinematic_) return;
    switch (mode) {
        case ForceMode::kForce:
            pending_force_ += force;
            break;
        case ForceMode::kAcceleration:
            pending_acceleration_ += force;
            break;
        case ForceMode::kImpulse:
            pending_impulse_ += force;
            break;
        case ForceMode::kVelocityChange:
            pending_velocity_change_ += force;
            break;
    }
}

void Rigidbody::clear_pending() {
    pending_force_ = pending_acceleration_ = pending_impulse_ = pending_velocity_change_ =
        glm::vec3(0.0f);
}

void Rigidbody::apply_inputs(const glm::vec3& gravity) {
    BodyRecord& b = *record_;
    btRigidBody& body = *b.body;
    const uint32_t c = constraints_;
    const btVector3 linear = axis_factor(c, kFreezePositionX, kFreezePositionY, kFreezePositionZ);
    const btVector3 angular = axis_factor(c, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ);
    // Bullet scales forces and impulses by these factors as they are applied, so they must be set
    // before the calls below.
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setDamping(bullet_damping(drag_), bullet_damping(angular_drag_));
    body.setGravity(to_bt(use_gravity_ && !is_kinematic_ ? gravity : glm::vec3(0.0f)));
    if (!is_kinematic_) {
        // Mass turns accelerations into forces when the step starts, not when they were added:
        // with mass 2, force 10 plus acceleration 5 gives 10 + 5 * 2 = 20.
        body.applyCentralForce(to_bt(pending_force_ + pending_acceleration_ * mass_));
        body.applyCentralImpulse(to_bt(pending_impulse_ + pending_velocity_change_ * mass_));
        // Velocities set by code on a frozen axis would still move it.
        body.setLinearVelocity(body.getLinearVelocity() * linear);
        body.setAngularVelocity(body.getAngularVelocity() * angular);
    }
    // Runs for kinematic bodies too, so nothing carries over into a later step.
    clear_pending();
    // Taken after the impulses and axis freezing, so it includes them; central forces and gravity
    // only change the velocity during the step itself.
    b.velocity_before_step = body.getLinearVelocity();
    b.pose_before_step = body.getWorldTransform();
}

void Rigidbody::sanitize() {
    const std::string& name = game_object()->name();
    // Each fallback equals the member's default. Needs an owning object, whose name goes into the
    // log lines.
    if (!(std::isfinite(mass_) && mass_ > 0.0f)) {
        Log::error("Rigidbody on {0}: mass {1} is invalid; using 1", name, mass_);
        mass_ = 1.0f;
    }
    if (!(std::isfinite(drag_) && drag_ >= 0.0f)) {
        Log::error("Rigidbody on {0}: drag {1} is invalid; using 0", name, drag_);
        drag_ = 0.0f;
    }
    if (!(std::isfinite(angular_drag_) && angular_drag_ >= 0.0f)) {
        Log::error("Rigidbody on {0}: angular_drag {1} is invalid; using 0.05", name,
                   angular_drag_);
        angular_drag_ = 0.05f;
    }
    constraints_ &= kFreezeAll;
}

void Rigidbody::on_enable() {
    sanitize();
    PhysicsWorld::add_body(this);
}

void Rigidbody::on_disable() {
    if (!record_) return;
    // Must precede remove_body, as the getters read the Bullet body through record_.
    velocity_ = velocity();
    angular_velocity_ = angular_velocity();
    clear_pending();
    PhysicsWorld::remove_body(this);
}

}  // namespace eng
