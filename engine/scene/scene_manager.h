// The loaded scenes, the active one, and loading by name. Scene content comes from a pluggable
// loader (the resources layer fills a new scene from its document); without one a loaded scene
// is empty. Unloading is deferred to the end of the frame so running components are never freed
// under themselves.
#pragma once

#include <vector>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/async_operation.h"
#include "engine/scene/scene.h"

namespace eng {

class GameObject;

class SceneManager {
public:
    using Loader = std::function<bool(Scene&, std::string_view name)>;

    static constexpr const char* DONT_DESTROY_ON_LOAD = "DontDestroyOnLoad";

    static void set_scene_loader(Loader loader);

    // A new empty, loaded scene; nullptr (logged) when a loaded scene already has the name.
    static Scene* create_scene(std::string name);
    // Fills a new scene and makes it active now; every other scene (but DontDestroyOnLoad)
    // unloads at the end of the frame. If the loader fails nothing else is unloaded and the
    // result is nullptr.
    static Scene* load_scene(std::string_view name);
    // Fills a new scene beside the loaded ones; the active scene stays.
    static Scene* load_scene_additive(std::string_view name);
    // Unloads at the end of the frame; the operation is then done.
    static std::shared_ptr<AsyncOperation> unload_scene_async(std::string_view name);

    // The scene new objects go to. Made ("Untitled") on demand so there always is one.
    static Scene* active_scene();
    // Refused (false, logged) for an unloaded or unloading scene and for DontDestroyOnLoad.
    static bool set_active_scene(Scene* scene);
    // A loaded scene that is not about to unload; nullptr when none.
    static Scene* get_scene_by_name(std::string_view name);
    // Loaded scenes in load order (a scene about to unload still counts); the
    // DontDestroyOnLoad scene is not among them.
    static int scene_count();
    static Scene* scene_at(int index);
    static Scene* dont_destroy_on_load_scene();
    // Every loaded scene in load order, the DontDestroyOnLoad scene last.
    static std::vector<Scene*> loaded_scenes();
    // The first object at this path ("Canvas/Lobby/btn_start") in the loaded scenes.
    static GameObject* find(std::string_view path);

    // End of frame: finishes pending unloads.
    static void process_unloads();
    // Frees every scene and object without callbacks (tests).
    static void reset();

private:
    static Scene* new_scene(std::string name);
    static void request_unload(Scene* scene, std::shared_ptr<AsyncOperation> op);
    static Scene* fill_scene(std::string_view name, bool make_active);
};

}  // namespace eng
