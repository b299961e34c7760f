#include "core/game_start.h"

#include "core/game_components.h"
#include "core/ui_dump.h"
#include "data/json_data_mgr.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/resources/resource_files.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "services/sdk/local_ad_sdk.h"
#include "services/y_ads_manager.h"

GameStart::GameStart(eng::CommandLine command_line) : command_line_(std::move(command_line)) {}

GameStart::~GameStart() {
    bot_.reset();
    event_log_.close();
}

bool GameStart::check_command_line() const {
    if (command_line_.bot.empty() || SessionBot::parse(command_line_.bot)) return true;
    eng::Log::error("--bot {0}: no such player; use perfect, ok, casual or idle",
                    command_line_.bot);
    return false;
}

void GameStart::run() {
    eng::Time::set_target_frame_rate(FRAME_RATE);
    eng::Application::set_multi_touch_enabled(false);
    register_game_components();
    // Listening starts before the save files load, so a repair written at start is logged.
    if (!command_line_.events_file.empty()) event_log_.open(command_line_.events_file);
    JsonDataMgr::create_instance();
    // Headless runs have no one to press an ad's close control.
    YAdsManager::set_sdk(std::make_unique<ads::LocalAdSdk>(
        ads::LocalAdSdk::config_from_settings(command_line_.headless)));
    if (const auto policy = SessionBot::parse(command_line_.bot)) {
        // The casual player's errors follow the run's seed without drawing from the game's own
        // numbers, so the game plays the same whoever plays it.
        eng::Random from_seed = eng::Random::game();
        bot_ = std::make_unique<SessionBot>(*policy, from_seed.next_u64() ^ CASUAL_SEED_SALT);
        bot_->install();
    }
    const std::string scene_path = std::string("Scene/") + BOOT_SCENE;
    if (eng::ResourceFiles::find(scene_path)) {
        eng::SceneManager::load_scene(BOOT_SCENE);
    } else {
        eng::Log::warning("No boot scene {0} packaged; running without it", scene_path);
    }
}

void GameStart::shutdown(int64_t frames) {
    bot_.reset();
    if (!command_line_.dump_ui_file.empty()) UiDump::write(command_line_.dump_ui_file);
    event_log_.write_exit(frames);
    event_log_.close();
    // The SDK's overlay is a scene object, so the SDK goes before the scenes.
    YAdsManager::set_sdk(nullptr);
    // The scenes go while the engine's frame services still exist; left to static destruction,
    // a component's pending routines would outlive their scheduler.
    eng::SceneManager::reset();
    JsonDataMgr::release_instance();
}
