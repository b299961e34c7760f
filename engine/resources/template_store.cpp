#include "engine/resources/template_store.h"

#include "engine/scene/destroy_queue.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {

struct TemplateShelf {
    Scene scene{"Templates"};
    GameObject* holder = nullptr;
};

std::shared_ptr<TemplateShelf> make_shelf() {
    // Template components leave the lifecycle list when freed, possibly at exit: make sure that
    // list is built first so it is torn down after us.
    (void)Lifecycle::tracked_count();
    auto store = std::make_shared<TemplateShelf>();
    store->holder = GameObject::create("Templates", &store->scene);
    store->holder->set_active(false);
    return store;
}

const std::shared_ptr<TemplateShelf>& shelf() {
    static const std::shared_ptr<TemplateShelf> s = make_shelf();
    return s;
}

}  // namespace

GameObject* TemplateStore::create(std::string name, Transform* parent) {
    GameObject* object = GameObject::create(std::move(name), &shelf()->scene);
    object->transform()->set_parent(parent ? parent : holder(), false);
    return object;
}

Transform* TemplateStore::holder() {
    return shelf()->holder->transform();
}

std::shared_ptr<GameObject> TemplateStore::share(GameObject* root) {
    // Templates still owned at exit go with the store; the deleter then has nothing to do.
    std::weak_ptr<TemplateShelf> alive = shelf();
    return std::shared_ptr<GameObject>(root, [alive](GameObject* object) {
        if (alive.lock()) DestroyQueue::destroy_now(object);
    });
}

void TemplateStore::free(GameObject* root) {
    if (root) DestroyQueue::destroy_now(root);
}

}  // namespace eng
