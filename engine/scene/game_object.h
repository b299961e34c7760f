// A node of the scene: a name, a tag, an active flag, one Transform and its components.
// The object owns its children; a scene owns its root objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {

class Scene;
class Transform;
void dont_destroy_on_load(GameObject* object);

class GameObject : public Object {
public:
    // Creates an active root object in scene (default: the active scene). To build a whole
    // tree before anything in it wakes (template copies), create the root inactive and
    // activate it once the tree is complete.
    static GameObject* create(std::string name, Scene* scene = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    // True from destroy() of this object or an ancestor until the end of the frame frees it.
    bool is_destroy_pending() const;

    // A descendant by name path relative to this object ("a/b/c").
    GameObject* find(std::string_view path) const;
    // The first descendant with this name, depth first in child order.
    GameObject* find_in_descendants(std::string_view name) const;

    template <class T, class... Args>
    T* add_component(Args&&... args) {
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    // Adds an already built component (a clone from a template) and returns it. Contract: it
    // exists and belongs to no object yet (release builds return nullptr). A Transform is not
    // added: its local pose is copied onto this object's own Transform, which is returned.
    Component* add_component(std::unique_ptr<Component> component);

    template <class T>
    T* get_component() const {
        if constexpr (exact_lookup<T>()) {
            // Nothing derives from T, so only its own key matches: no cast, no type-name compare.
            for (const auto& c : components_) {
                if (c->exact_type() == T::type_key()) return static_cast<T*>(c.get());
            }
        } else {
            for (const auto& c : components_) {
                if (auto* hit = dynamic_cast<T*>(c.get())) return hit;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        collect<T>(out);
        return out;
    }
    // Searches this object, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (T* hit = get_component<T>()) return hit;
        for (const auto& child : children_) {
            if (T* hit = child->get_component_in_children<T>(include_inactive)) return hit;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    // Searches this object, then its ancestors.
    template <class T>
    T* get_component_in_parent(bool include_inactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!include_inactive && !o->active_in_hierarchy_) continue;
            if (T* hit = o->get_component<T>()) return hit;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class DestroyQueue;
    friend void dont_destroy_on_load(GameObject* object);

    GameObject(std::string name, Scene* scene);

    void attach(std::unique_ptr<Component> component);
    // Re-evaluates active_in_hierarchy and runs the enable/disable cascade below this object.
    void refresh_activation();
    void set_scene_recursive(Scene* scene);
    void mark_destroy_pending_recursive();
    // Takes the ownership slot of a child out of this object.
    std::unique_ptr<GameObject> release_child(GameObject* child);

    template <class T>
    static constexpr bool exact_lookup() {
        if constexpr (requires { typename T::component_self; }) {
            return std::is_final_v<T> && std::is_same_v<typename T::component_self, T>;
        } else {
            return false;
        }
    }

    template <class T>
    void collect(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* hit = dynamic_cast<T*>(c.get())) out.push_back(hit);
        }
    }
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        collect<T>(out);
        for (const auto& child : children_) child->collect_in_children<T>(out, include_inactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroy_pending_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Destroyed at the end of the current frame, children with it; until then it keeps running.
// Refs read empty afterwards.
void destroy(GameObject* object);
// A component other than the Transform, at the end of the current frame.
void destroy(Component* component);
// Moves a root object into the DontDestroyOnLoad scene so single scene loads keep it.
void dont_destroy_on_load(GameObject* object);

template <class T>
T* Component::get_component() const {
    return game_object_ ? game_object_->get_component<T>() : nullptr;
}

}  // namespace eng
