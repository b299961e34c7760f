// Position, rotation and scale of an object and its place in the hierarchy.
//
// Coordinates are left-handed: x right, y up, z forward. Euler angles are degrees applied z
// first, then x, then y (q = qy * qx * qz): yaw +90 turns +z towards +x, pitch +90 tilts +z
// down to -y, roll +90 turns +x towards +y. Angles read back each lie in [0, 360).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/scene/component_of.h"

namespace eng {

enum class Space { kSelf, kWorld };

class Transform : public ComponentOf<Transform> {
public:
    Transform() = default;
    // Copies the local pose; the copy has no parent until it is placed.
    Transform(const Transform& other);

    static glm::quat euler_to_quat(const glm::vec3& degrees);
    static glm::vec3 quat_to_euler(const glm::quat& q);

    const glm::vec3& local_position() const { return local_position_; }
    const glm::quat& local_rotation() const { return local_rotation_; }
    const glm::vec3& local_scale() const { return local_scale_; }
    void set_local_position(const glm::vec3& p);
    void set_local_rotation(const glm::quat& q);
    void set_local_scale(const glm::vec3& s);
    glm::vec3 local_euler_angles() const { return quat_to_euler(local_rotation_); }
    void set_local_euler_angles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    // World scale as the product of local scales (exact unless a rotated parent is non-uniform).
    glm::vec3 lossy_scale() const;
    void set_position(const glm::vec3& p);
    void set_rotation(const glm::quat& q);
    glm::vec3 euler_angles() const { return quat_to_euler(rotation()); }
    void set_euler_angles(const glm::vec3& degrees);

    glm::mat4 local_matrix() const;
    glm::mat4 local_to_world_matrix() const;
    glm::mat4 world_to_local_matrix() const;
    glm::vec3 transform_point(const glm::vec3& p) const;
    glm::vec3 inverse_transform_point(const glm::vec3& p) const;
    glm::vec3 transform_direction(const glm::vec3& d) const;

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    void translate(const glm::vec3& delta, Space space = Space::kSelf);
    void rotate(const glm::vec3& euler_degrees, Space space = Space::kSelf);
    // Turns forward towards target, keeping up as close to world_up as possible.
    void look_at(const glm::vec3& target, const glm::vec3& world_up = glm::vec3(0, 1, 0));

    Transform* parent() const;
    Transform* root() const;
    // Re-parents (nullptr: becomes a root of its scene). world_position_stays keeps the world
    // pose; otherwise the local values are kept. Contract: the parent is neither this object's
    // descendant nor pending destroy (release builds refuse the move).
    void set_parent(Transform* parent, bool world_position_stays = true);
    int child_count() const;
    Transform* child(int index) const;
    // Children by name path such as "a/b/c"; nullptr when a step is missing.
    Transform* find(std::string_view path) const;
    int sibling_index() const;
    void set_sibling_index(int index);
    bool is_child_of(const Transform* ancestor) const;

    // Set by any change of this transform or of an ancestor; the reader clears it.
    bool has_changed() const { return has_changed_; }
    void set_has_changed(bool changed) { has_changed_ = changed; }
    // Grows with every change of this transform or of an ancestor.
    uint64_t change_count() const { return change_count_; }

private:
    friend class GameObject;
    void mark_changed();

    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_ = glm::identity<glm::quat>();
    glm::vec3 local_scale_{1.0f};
    bool has_changed_ = true;
    uint64_t change_count_ = 0;
};

}  // namespace eng
