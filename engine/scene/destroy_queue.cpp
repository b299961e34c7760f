#include "engine/scene/destroy_queue.h"

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {

struct Pending {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
};

Pending& pending() {
    static Pending p;
    return p;
}

}  // namespace

// Parents before children, components in the order they were added.
void DestroyQueue::tear_down_tree(GameObject* object) {
    for (size_t i = 0; i < object->components().size(); ++i) {
        object->components()[i]->tear_down();
    }
    for (int i = 0; i < object->transform()->child_count(); ++i) {
        tear_down_tree(object->transform()->child(i)->game_object());
    }
}

void DestroyQueue::push(GameObject* object) {
    // Only the object itself is marked: a child moved out before the frame ends survives.
    if (object->destroy_pending_) return;
    object->destroy_pending_ = true;
    pending().objects.emplace_back(object);
}

void DestroyQueue::push(Component* component) {
    if (component->destroy_pending_) return;
    component->destroy_pending_ = true;
    pending().components.emplace_back(component);
}

void DestroyQueue::destroy_now(GameObject* object) {
    object->mark_destroy_pending_recursive();
    tear_down_tree(object);
    // Callbacks may have re-parented it; free it from wherever it is now.
    std::unique_ptr<GameObject> owned = object->parent_ ? object->parent_->release_child(object)
                                                        : object->scene_->release_root(object);
    owned.reset();
}

void DestroyQueue::flush() {
    // on_destroy may destroy more; keep going until nothing is left.
    while (!pending().objects.empty() || !pending().components.empty()) {
        auto objects = std::move(pending().objects);
        auto components = std::move(pending().components);
        pending().objects.clear();
        pending().components.clear();
        for (auto& ref : objects) {
            if (GameObject* o = ref.get()) destroy_now(o);
        }
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            c->tear_down();
            GameObject* owner = c->game_object();
            auto& list = owner->components_;
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
        }
    }
}

void DestroyQueue::clear() {
    pending().objects.clear();
    pending().components.clear();
}

}  // namespace eng
