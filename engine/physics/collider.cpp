/*
 * Ties a collider's settings to its place in the physics world. record_ is non-null while the
 * collider is in the world, and the code here only reads it. Enabling repairs the settings and
 * joins, disabling or destruction leaves, and a setter in between tells the world of the change.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace eng {

Collider::~Collider() {
    if (record_) PhysicsWorld::remove_collider(this);
}

void Collider::set_center(const glm::vec3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::error("{0} on {1}: center is not finite; kept the old one", type_name(),
                   game_object() ? game_object()->name() : "");
        return;
    }
    center_ = center;
    shape_changed();
}

void Collider::set_is_trigger(bool is_trigger) {
    // Setting the same value again must not cause a needless rebuild.
    if (is_trigger == is_trigger_) return;
    is_trigger_ = is_trigger;
    shape_changed();
}

Rigidbody* Collider::attached_rigidbody() const {
    return record_ ? PhysicsWorld::attached_rigidbody(this) : nullptr;
}

void Collider::on_enable() {
    if (!std::isfinite(center_.x) || !std::isfinite(center_.y) || !std::isfinite(center_.z)) {
        Log::error("{0} on {1}: center is not finite; using (0, 0, 0)", type_name(),
                   game_object()->name());
        center_ = glm::vec3(0.0f);
    }
    // Repairs come before joining, so the world does not start with a bad length from a document.
    sanitize();
    PhysicsWorld::add_collider(this);
}

void Collider::on_disable() {
    if (record_) PhysicsWorld::remove_collider(this);
}

void Collider::shape_changed() {
    // Out of the world nobody needs to be told: on_enable() later hands over the collider with its
    // current values.
    if (record_) PhysicsWorld::collider_changed(this);
}

void Collider::sanitize_length(float& value, float fallback, const char* field) const {
    // Zero counts as a length; NaN and infinity do not.
    if (std::isfinite(value) && value >= 0.0f) return;
    Log::error("{0} on {1}: {2} {3} is not a length; using {4}", type_name(),
               game_object() ? game_object()->name() : "", field, value, fallback);
    value = fallback;
}

bool Collider::check_length(float value, const char* field) const {
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::error("{0} on {1}: {2} {3} is not a length; kept the old value", type_name(),
               game_object() ? game_object()->name() : "", field, value);
    return false;
}

}  // namespace eng
