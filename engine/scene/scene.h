// A loaded set of root objects. Scenes are made and unloaded through SceneManager; a Scene
// pointer stays valid after unloading (it then reads !is_loaded() and holds nothing).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/async_operation.h"

namespace eng {

class GameObject;
void dont_destroy_on_load(GameObject* object);

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool is_loaded() const { return loaded_; }
    bool is_unload_pending() const { return !unload_ops_.empty(); }
    int root_count() const { return static_cast<int>(roots_.size()); }
    GameObject* root(int index) const;
    std::vector<GameObject*> root_game_objects() const;
    // An object by path from a root: "Canvas/Lobby/btn_start".
    GameObject* find(std::string_view path) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class DestroyQueue;
    friend class Transform;
    friend void dont_destroy_on_load(GameObject* object);

    void add_root(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> release_root(GameObject* object);

    std::string name_;
    bool loaded_ = false;
    bool unloaded_ = false;  // gone for good; never reloaded under this pointer
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::shared_ptr<AsyncOperation>> unload_ops_;
};

}  // namespace eng
