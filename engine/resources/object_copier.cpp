/*
 * Copying runs in two phases. copy() clones a tree while it is inactive, recording original and
 * copy pairs in map_, cloned components in components_ and top objects in roots_. finish() works
 * through those records, so it must follow the last copy() of trees that refer to each other.
 */
#include "engine/resources/object_copier.h"

#include "engine/resources/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace eng {

GameObject* ObjectCopier::copy(const GameObject& original, Scene* scene, Transform* parent,
                               bool keep_world) {
    if (parent) scene = parent->game_object()->scene();
    // Built as a root first, so a parent inside the original never sees its own copy.
    GameObject* root = copy_tree(original, scene);
    Transform* t = root->transform();
    const Transform* from = original.transform();
    // The new root has no parent yet, so world values go in as local ones: local x 2 under a plain
    // parent at x 10 becomes 12. Otherwise the local pose set by copy_tree stands.
    if (!parent || keep_world) {
        t->set_local_position(from->position());
        t->set_local_rotation(from->rotation());
        t->set_local_scale(from->lossy_scale());
    }
    if (parent) t->set_parent(parent, keep_world);
    roots_.push_back({&original, root});
    return root;
}

GameObject* ObjectCopier::copy_tree(const GameObject& original, Scene* scene) {
    GameObject* copy = GameObject::create(original.name(), scene);
    // Must come before add_component, which would wake a component joining an active object.
    copy->set_active(false);
    copy->set_tag(original.tag());
    map_.add(&original, copy);

    const Transform* from = original.transform();
    Transform* to = copy->transform();
    to->set_local_position(from->local_position());
    to->set_local_rotation(from->local_rotation());
    to->set_local_scale(from->local_scale());

    const auto& components = original.components();
    for (size_t i = 1; i < components.size(); ++i) {  // [0] is the Transform
        components_.push_back(copy->add_component(components[i]->clone()));
    }
    for (int i = 0; i < from->child_count(); ++i) {
        const GameObject& child = *from->child(i)->game_object();
        GameObject* child_copy = copy_tree(child, scene);
        child_copy->transform()->set_parent(to, false);
        // The inactive top keeps this child asleep whatever its own flag says.
        child_copy->set_active(child.active_self());
    }
    return copy;
}

void ObjectCopier::remap(Component& copy) const {
    const ComponentType* type = ComponentRegistry::find(copy);
    if (!type) return;
    for (const Field* f : type->reference_fields) f->remap(copy, map_);
}

void ObjectCopier::finish() {
    map_.seal();
    // Every tree is remapped before any is activated, since awake may follow a reference into
    // another tree.
    for (Component* c : components_) {
        if (c) remap(*c);
    }
    components_.clear();
    for (const Root& r : roots_) r.copy->set_active(r.original->active_self());
    roots_.clear();
}

}  // namespace eng
