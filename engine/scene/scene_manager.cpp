/*
 * Owns the scenes and drives their lifetime from one static state. Loading appends a scene and
 * runs the loader on it at once, while unloading is only requested, by queuing an AsyncOperation
 * on the scene. process_unloads later destroys the objects, finishes the operations and retires
 * the emptied scene. Between request and unload the scene still exists, but lookup by name already
 * skips it.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/destroy_queue.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// The vectors hold pointers, so a scene keeps its address when they grow or when it moves from
// scenes to unloaded. keep stays outside scenes, out of reach of the sweep in load_scene.
struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;    // loaded or loading, in load order
    std::vector<std::unique_ptr<Scene>> unloaded;  // kept so old Scene pointers stay valid
    std::unique_ptr<Scene> keep;                   // DontDestroyOnLoad
    Scene* active = nullptr;
    SceneManager::Loader loader;
};

SceneState& scene_state() {
    static SceneState s;
    return s;
}

}  // namespace

Scene* SceneManager::new_scene(std::string name) {
    scene_state().scenes.push_back(std::make_unique<Scene>(std::move(name)));
    return scene_state().scenes.back().get();
}

// The queued operation is itself the pending flag, since is_unload_pending tests for a non-empty
// list. Requests nobody waits on therefore still pass a fresh operation.
void SceneManager::request_unload(Scene* scene, std::shared_ptr<AsyncOperation> op) {
    scene->unload_ops_.push_back(std::move(op));
}

// Runs the loader into a fresh scene; on failure the partial scene unloads at frame end.
Scene* SceneManager::fill_scene(std::string_view name, bool make_active) {
    Scene* scene = new_scene(std::string(name));
    Scene* previous_active = scene_state().active;
    // Switched before the loader runs, so GameObject::create without a scene lands in the new one.
    if (make_active) scene_state().active = scene;
    bool ok = true;
    if (scene_state().loader) {
        // A damaged document must not take the running game down with it.
        try {
            ok = scene_state().loader(*scene, name);
        } catch (const std::exception& e) {
            Log::error("load_scene {0}: {1}", name, e.what());
            ok = false;
        }
    } else {
        Log::warning("load_scene {0}: no scene loader set; the scene is empty", name);
    }
    if (!ok) {
        Log::error("load_scene {0}: the loader failed; the scene is dropped", name);
        // Also undoes a switch made by objects waking during the load.
        scene_state().active = previous_active;
        request_unload(scene, std::make_shared<AsyncOperation>());
        return nullptr;
    }
    // Set only after the loader succeeds; until then get_scene_by_name does not find the scene.
    scene->loaded_ = true;
    return scene;
}

void SceneManager::set_scene_loader(Loader loader) {
    scene_state().loader = std::move(loader);
}

Scene* SceneManager::create_scene(std::string name) {
    // A name is free again once its old scene is pending unload. The new scene is not made active.
    if (get_scene_by_name(name)) {
        Log::error("create_scene: a scene named {0} is already loaded", name);
        return nullptr;
    }
    Scene* scene = new_scene(std::move(name));
    scene->loaded_ = true;
    return scene;
}

Scene* SceneManager::load_scene(std::string_view name) {
    Scene* scene = fill_scene(name, true);
    if (!scene) return nullptr;
    // Reached only after a successful load, so a failed one leaves the old scenes running.
    for (const auto& other : scene_state().scenes) {
        if (other.get() != scene && !other->is_unload_pending()) {
            request_unload(other.get(), std::make_shared<AsyncOperation>());
        }
    }
    return scene;
}

Scene* SceneManager::load_scene_additive(std::string_view name) {
    return fill_scene(name, false);
}

// The caller gets an operation either way: finished with false at once for an unknown name,
// otherwise finished with true by process_unloads.
std::shared_ptr<AsyncOperation> SceneManager::unload_scene_async(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    Scene* scene = get_scene_by_name(name);
    if (!scene) {
        Log::error("unload_scene_async: no loaded scene named {0}", name);
        op->finish(false);
        return op;
    }
    request_unload(scene, op);
    return op;
}

Scene* SceneManager::active_scene() {
    SceneState& s = scene_state();
    if (!s.active) {
        for (const auto& scene : s.scenes) {
            if (scene->is_loaded() && !scene->is_unload_pending()) {
                s.active = scene.get();
                break;
            }
        }
    }
    // create_scene cannot hit a name clash here: a clashing scene would be loaded and not pending,
    // so the loop above would have picked it.
    if (!s.active) s.active = create_scene("Untitled");
    return s.active;
}

bool SceneManager::set_active_scene(Scene* scene) {
    // A scene still loading may be made active by its own objects as they wake.
    if (!scene || scene->unloaded_ || scene->is_unload_pending() ||
        scene == scene_state().keep.get()) {
        Log::error("set_active_scene: {0} is not a loaded scene",
                   scene ? scene->name() : std::string("(null)"));
        return false;
    }
    scene_state().active = scene;
    return true;
}

Scene* SceneManager::get_scene_by_name(std::string_view name) {
    for (const auto& scene : scene_state().scenes) {
        // Reloading a scene under its own name leaves two of that name until the unload runs; the
        // old one is pending, so the new one is returned.
        if (scene->name() == name && scene->is_loaded() && !scene->is_unload_pending()) {
            return scene.get();
        }
    }
    return nullptr;
}

int SceneManager::scene_count() {
    return static_cast<int>(scene_state().scenes.size());
}

Scene* SceneManager::scene_at(int index) {
    if (index < 0 || index >= scene_count()) return nullptr;
    return scene_state().scenes[index].get();
}

std::vector<Scene*> SceneManager::loaded_scenes() {
    std::vector<Scene*> out;
    for (int i = 0; i < scene_count(); ++i) {
        Scene* scene = scene_at(i);
        if (scene && scene->is_loaded()) out.push_back(scene);
    }
    // Goes last, so in find an object in an ordinary scene wins over a kept one with the same
    // path.
    out.push_back(dont_destroy_on_load_scene());
    return out;
}

GameObject* SceneManager::find(std::string_view path) {
    for (Scene* scene : loaded_scenes()) {
        if (GameObject* hit = scene->find(path)) return hit;
    }
    return nullptr;
}

Scene* SceneManager::dont_destroy_on_load_scene() {
    SceneState& s = scene_state();
    if (!s.keep) {
        s.keep = std::make_unique<Scene>(DONT_DESTROY_ON_LOAD);
        s.keep->loaded_ = true;
    }
    return s.keep.get();
}

void SceneManager::process_unloads() {
    SceneState& s = scene_state();
    // Unloading runs on_destroy, which may ask for more unloads: loop until none is left.
    for (;;) {
        auto it = std::find_if(s.scenes.begin(), s.scenes.end(),
                               [](const auto& scene) { return scene->is_unload_pending(); });
        if (it == s.scenes.end()) break;
        // Callbacks that add scenes can reallocate the vector and invalidate the iterator, but not
        // this pointer. Roots are then taken from the front afresh each time, as on_destroy may
        // change that list too.
        Scene* scene = it->get();
        while (!scene->roots_.empty()) DestroyQueue::destroy_now(scene->roots_.front().get());
        // Re-find: callbacks may have added scenes.
        it = std::find_if(s.scenes.begin(), s.scenes.end(),
                          [scene](const auto& p) { return p.get() == scene; });
        std::unique_ptr<Scene> owned = std::move(*it);
        s.scenes.erase(it);
        owned->loaded_ = false;
        owned->unloaded_ = true;
        // Finished after the flags change, so an operation completes only when its scene already
        // reads as unloaded.
        for (auto& op : owned->unload_ops_) op->finish(true);
        owned->unload_ops_.clear();
        if (s.active == scene) s.active = nullptr;
        s.unloaded.push_back(std::move(owned));
    }
    // Falls back to the first scene still loaded, if any.
    if (!s.active) {
        for (const auto& scene : s.scenes) {
            // No pending test is needed, unlike in active_scene: the loop above ended with none
            // left.
            if (scene->is_loaded()) {
                s.active = scene.get();
                break;
            }
        }
    }
}

// Frees the scenes without the tear-down pass of destroy_now, and invalidates every Scene pointer,
// retired ones included. The queue is cleared last to drop requests made while objects were being
// freed.
void SceneManager::reset() {
    SceneState& s = scene_state();
    s.scenes.clear();
    s.unloaded.clear();
    s.keep.reset();
    s.active = nullptr;
    s.loader = nullptr;
    DestroyQueue::clear();
}

}  // namespace eng
