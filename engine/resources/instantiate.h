// Copies of templates and of live objects: the whole tree, components cloned, references inside
// the tree following the copy. A copy of an inactive original starts inactive; an active copy
// wakes (awake, on_enable) once it is complete, parents before children.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace eng {

class GameObject;
class Transform;

// Under parent (nullptr: a root of the active scene, at the original's world pose). Under a
// parent the copy keeps the original's local pose, or its world pose when keep_world is set.
GameObject* instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool keep_world = false);
// A root of the active scene at this world position and rotation.
GameObject* instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation);

inline GameObject* instantiate(const std::shared_ptr<GameObject>& original,
                               Transform* parent = nullptr, bool keep_world = false) {
    return instantiate(original.get(), parent, keep_world);
}
inline GameObject* instantiate(const std::shared_ptr<GameObject>& original,
                               const glm::vec3& position, const glm::quat& rotation) {
    return instantiate(original.get(), position, rotation);
}

}  // namespace eng
