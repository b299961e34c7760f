// Where loaded templates live: a scene of our own that SceneManager never sees, under one holder
// object that is never active, so nothing in a template wakes, updates or draws, whatever its
// own active flag says. Copies read that flag to decide whether they start active.
#pragma once

#include <memory>
#include <string>

namespace eng {

class GameObject;
class Scene;
class Transform;

class TemplateStore {
public:
    // A new object under parent (nullptr: a template root under the holder).
    static GameObject* create(std::string name, Transform* parent = nullptr);
    // The parent of every template root.
    static Transform* holder();
    // Shared ownership of a template root: the last owner frees the tree.
    static std::shared_ptr<GameObject> share(GameObject* root);
    // Frees a template tree now.
    static void free(GameObject* root);
};

}  // namespace eng
