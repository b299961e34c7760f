#include "core/game_start.h"

#include "data/json_data_mgr.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/resources/resource_files.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

void GameStart::run() {
    eng::Time::set_target_frame_rate(FRAME_RATE);
    eng::Application::set_multi_touch_enabled(false);
    JsonDataMgr::create_instance();
    const std::string scene_path = std::string("Scene/") + GAME_SCENE;
    if (eng::ResourceFiles::find(scene_path)) {
        eng::SceneManager::load_scene(GAME_SCENE);
    } else {
        eng::Log::warning("No game scene {0} packaged; running without it", scene_path);
    }
}

void GameStart::shutdown() {
    JsonDataMgr::release_instance();
}
