// Deep copies of object trees. Every tree is built inactive, then references inside the copied
// trees are pointed at the copies (references to anything else are kept), and only then does
// each copy take its original's active flag, so awake and on_enable see a finished tree.
// Copy several trees with one copier when they refer to each other (a scene's roots).
#pragma once

#include <vector>

#include "engine/resources/copy_map.h"

namespace eng {

class Component;
class GameObject;
class Scene;
class Transform;

class ObjectCopier {
public:
    // A copy of original as a root of scene, or under parent (then in parent's scene). Without
    // a parent the copy takes the original's world pose; under one it keeps either the world
    // pose (keep_world) or the original's local pose.
    GameObject* copy(const GameObject& original, Scene* scene, Transform* parent, bool keep_world);
    // Remaps references and activates the copies, in the order they were made.
    void finish();

private:
    GameObject* copy_tree(const GameObject& original, Scene* scene);
    void remap(Component& copy) const;

    struct Root {
        const GameObject* original;
        GameObject* copy;
    };
    std::vector<Root> roots_;
    std::vector<Component*> components_;
    CopyMap map_;
};

}  // namespace eng
