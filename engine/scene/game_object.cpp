/*
 * Builds, activates, searches and releases the nodes of the scene tree. A new object gets its
 * Transform in the constructor and is then handed to a scene's root list; further components pass
 * through attach, which registers them with Lifecycle before waking them. Activation runs from
 * parent to child, with the result cached in each object. destroy only queues a request, and
 * DestroyQueue later tears the object down and takes it out of its owner.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/platform/contract.h"
#include "engine/platform/log.h"
#include "engine/scene/destroy_queue.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace eng {

// The Transform bypasses attach, so it is neither tracked by Lifecycle nor activated here.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->game_object_ = this;
    components_.push_back(std::move(transform));
}

// Components are popped one at a time because clearing a vector promises no order of destruction.
GameObject::~GameObject() {
    // Children first, then components newest first, so nothing outlives what it was added to.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::create(std::string name, Scene* scene) {
    if (!scene) scene = SceneManager::active_scene();
    SKF_CHECK_OR(!scene->unloaded_, scene = SceneManager::active_scene(),
                 "GameObject::create {0}: scene {1} is unloaded; using the active scene", name,
                 scene->name());
    // make_unique cannot reach the private constructor, hence the plain new.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = owned.get();
    scene->add_root(std::move(owned));
    return raw;
}

// DestroyQueue::push flags only the object it is given, so descendants find out by climbing their
// parents.
bool GameObject::is_destroy_pending() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o->destroy_pending_) return true;
    }
    return false;
}

void GameObject::set_active(bool active) {
    if (active == active_self_) return;
    active_self_ = active;
    refresh_activation();
}

void GameObject::refresh_activation() {
    // Relies on the parent's cached flag, so a parent is updated before its children. Switching on
    // a child of an inactive parent gives true && false = false, equal to the cached value, and no
    // callback runs until the parent wakes.
    const bool now = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
    if (now == active_in_hierarchy_) return;
    // Stored before the callbacks run, so a nested set_active compares against the new state.
    active_in_hierarchy_ = now;
    // Callbacks may add components or re-parent children: walk by index and over a snapshot.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (active_in_hierarchy_ != now) return;  // a callback flipped us back
        Component* c = components_[i].get();
        if (now) {
            c->activate();
        } else {
            c->deactivate();
        }
    }
    std::vector<GameObject*> kids;
    kids.reserve(children_.size());
    for (const auto& child : children_) kids.push_back(child.get());
    for (GameObject* child : kids) {
        if (child->parent_ == this) child->refresh_activation();
    }
}

GameObject* GameObject::find(std::string_view path) const {
    Transform* hit = transform_->find(path);
    return hit ? hit->game_object() : nullptr;
}

GameObject* GameObject::find_in_descendants(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (GameObject* hit = child->find_in_descendants(name)) return hit;
    }
    return nullptr;
}

Component* GameObject::add_component(std::unique_ptr<Component> component) {
    // Attached twice, a component would be owned, updated and freed twice.
    SKF_CHECK_OR_RETURN(component && !component->game_object_, nullptr,
                        "add_component on {0}: the component is missing or already attached",
                        name_);
    // The incoming Transform only lends its pose and is freed on return; transform_ must keep
    // pointing at slot 0.
    if (auto* pose = dynamic_cast<Transform*>(component.get())) {
        transform_->set_local_position(pose->local_position());
        transform_->set_local_rotation(pose->local_rotation());
        transform_->set_local_scale(pose->local_scale());
        return transform_;
    }
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->game_object_ = this;
    components_.push_back(std::move(component));
    // Tracking assigns the sequence number by which Lifecycle files live components, so it has to
    // precede activate.
    Lifecycle::track(c);
    if (active_in_hierarchy_) c->activate();
}

void GameObject::set_scene_recursive(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) child->set_scene_recursive(scene);
}

void GameObject::mark_destroy_pending_recursive() {
    destroy_pending_ = true;
    for (const auto& child : children_) child->mark_destroy_pending_recursive();
}

std::unique_ptr<GameObject> GameObject::release_child(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void destroy(GameObject* object) {
    if (object) DestroyQueue::push(object);
}

void destroy(Component* component) {
    if (!component) return;
    // transform_ is used without a null test, so an object must keep its Transform for life.
    SKF_CHECK_OR(!dynamic_cast<Transform*>(component), return,
                 "destroy: the Transform of {0} cannot be destroyed; destroy the object",
                 component->game_object() ? component->game_object()->name() : "");
    DestroyQueue::push(component);
}

void dont_destroy_on_load(GameObject* object) {
    if (!object) return;
    if (object->parent()) {
        Log::warning("dont_destroy_on_load: {0} is not a root object; ignored", object->name());
        return;
    }
    Scene* keep = SceneManager::dont_destroy_on_load_scene();
    if (object->scene() == keep) return;
    auto owned = object->scene()->release_root(object);
    // scene_ must name the scene whose root list owns the object, because destroy_now releases a
    // root through that pointer.
    object->set_scene_recursive(keep);
    keep->add_root(std::move(owned));
}

}  // namespace eng
