// Base of every collider. A collider joins the physics world while it is enabled and its object
// is active. It belongs to the nearest enabled Rigidbody on its object or an ancestor (one
// compound body, as mature engines do); without one it is static and follows its transform.
// A trigger never pushes anything: it only reports on_trigger_enter / on_trigger_exit.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/physics/collider_shape.h"
#include "engine/scene/component.h"
#include "engine/scene/component_of.h"

namespace eng {

class Rigidbody;
struct ColliderRecord;

class Collider : public Component {
public:
    ~Collider() override;

    // In the collider's own frame, before its object's scale, units.
    const glm::vec3& center() const { return center_; }
    void set_center(const glm::vec3& center);
    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool is_trigger);

    // The body this collider moves with, or nullptr while static or out of the world.
    Rigidbody* attached_rigidbody() const;
    bool in_world() const { return record_ != nullptr; }

    // The shape with the object's world scale applied.
    virtual ColliderShape world_shape(const glm::vec3& scale) const = 0;

    void on_enable() override;
    void on_disable() override;

    // Serialised fields shared by every collider: "center", "is_trigger".
    template <class T, class List>
    static void describe_collider(List& f) {
        f.add("center", static_cast<glm::vec3 T::*>(&Collider::center_));
        f.add("is_trigger", static_cast<bool T::*>(&Collider::is_trigger_));
    }

protected:
    Collider() = default;
    // Settings only; the copy is not in any world.
    Collider(const Collider& other)
        : Component(other), center_(other.center_), is_trigger_(other.is_trigger_) {}
    // The size changed: the world rebuilds the shape before the next step.
    void shape_changed();
    // Logs and returns false for a value that is negative or not finite.
    bool check_length(float value, const char* field) const;
    // Values read from a document skip the setters: bad ones are logged and replaced here.
    virtual void sanitize() {}
    void sanitize_length(float& value, float fallback, const char* field) const;

private:
    friend class PhysicsWorld;

    glm::vec3 center_{0.0f};
    bool is_trigger_ = false;
    ColliderRecord* record_ = nullptr;
};

// Base of concrete colliders: cloning and the type name, as for any component.
template <class T>
using ColliderOf = ComponentOf<T, Collider>;

}  // namespace eng
