// Generic base of the scene singletons that survive scene loads (the ad manager, its popup
// host): one live instance per type, found or made on first use; a second one placed in a later
// scene removes itself. T names its object in OBJECT_NAME.
#pragma once

#include "engine/scene/component_of.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

template <class T>
class YSingleton : public eng::ComponentOf<T> {
public:
    static inline T* instance = nullptr;
    static inline bool isQuit = false;  // from the app's quit on, none is found or made

    static T* Instance() { return GetInstance(); }

    static T* GetInstance() {
        if (instance) return instance;
        if (isQuit) return nullptr;
        T* found = find_loaded();
        if (!found) {
            eng::GameObject* go = eng::GameObject::create(T::OBJECT_NAME);
            found = go->add_component<T>();
        }
        // A component made inactive has not registered itself yet.
        if (!instance) register_instance(found);
        return instance;
    }

    void awake() override {
        if (isQuit) return;
        if (!instance) {
            register_instance(static_cast<T*>(this));
        } else if (instance != this) {
            eng::destroy(this->game_object());
        }
    }

    void on_destroy() override {
        if (instance == this) instance = nullptr;
    }

    void on_application_quit() override { isQuit = true; }

protected:
    YSingleton() = default;
    YSingleton(const YSingleton&) = default;
    // Scenes dropped whole (shutdown, tests) free their components without on_destroy.
    ~YSingleton() override {
        if (instance == this) instance = nullptr;
    }

private:
    static void register_instance(T* component) {
        eng::GameObject* go = component->game_object();
        // Only a root can move to the keep-alive scene.
        if (go->parent() == nullptr) eng::dont_destroy_on_load(go);
        instance = component;
    }

    static T* find_loaded() {
        for (eng::Scene* scene : eng::SceneManager::loaded_scenes()) {
            for (int i = 0; i < scene->root_count(); ++i) {
                eng::GameObject* root = scene->root(i);
                if (!root || root->is_destroy_pending()) continue;
                if (T* hit = root->get_component<T>()) return hit;
                if (T* hit = root->template get_component_in_children<T>(true)) return hit;
            }
        }
        return nullptr;
    }
};
