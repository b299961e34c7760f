// The UI part of the in_game scene document, built for one test: its Canvas and EventSystem
// (the session's own objects are left out; a test makes the session it needs), a fresh data
// folder, the packaged tables, 0.02 s frames and scripted input.
#pragma once

#include "tests/support/game_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_components.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "data/json_data_mgr.h"
#include "engine/app/engine.h"
#include "engine/app/frame.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/json.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/scene_document_loader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "platform/temp_folder.h"
#include "services/hly_helper.h"
#include "services/sdk/local_ad_sdk.h"
#include "services/y_ads_manager.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/result_ui.h"
#include "ui/top_pannel_ui.h"

namespace uitest {

namespace fs = std::filesystem;

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_game_world();
        fs::create_directories(root_ / "resources" / "Scene");
        fs::create_directories(root_ / "data");
        packaged_ = eng::ResourceFiles::root();
        for (const auto& entry : fs::directory_iterator(packaged_)) {
            if (entry.path().filename() != "Scene") {
                fs::create_directory_symlink(entry.path(),
                                             root_ / "resources" / entry.path().filename());
            }
        }
        write_ui_scene();
        eng::ResourceFiles::set_root(root_ / "resources");
        eng::Application::set_persistent_data_path(root_ / "data");
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::kError) errors_.emplace_back(line);
        });
        eng::register_engine_components();
        register_game_components();
        eng::SceneDocumentLoader::install();
        HLY_Helper::set_event_listener(
            [this](const std::string& name, const HLY_Helper::EventParams& params) {
                std::string line = name;
                for (const auto& [k, v] : params) line += " " + k + "=" + v;
                events_.push_back(line);
            });
        JsonDataMgr::create_instance();
        install_quick_ads();
    }

    // Our house ads, quick and closing by themselves: a video is ready as soon as the scene's
    // popup host starts the ad manager. A world reset drops them.
    static void install_quick_ads() {
        YAdsManager::set_sdk(std::make_unique<ads::LocalAdSdk>(
            ads::LocalAdSdk::Config{1.0, 0.0f, VIDEO_SECONDS, true}));
    }

    static constexpr float VIDEO_SECONDS = 0.1f;  // game s
    // The splash the ad manager shows at start covers the screen for its few frames.
    static void wait_out_splash() {
        bool seen = false;
        for (int i = 0; i < 30; ++i) {
            const bool up = eng::SceneManager::find(ads::HouseAdOverlay::OBJECT_NAME) != nullptr;
            if (seen && !up) return;
            seen = seen || up;
            frame();
        }
    }
    // Plays the rewarded video a click asked for to its end and its close.
    static void watch_video() { wait(VIDEO_SECONDS + 0.1); }

    void TearDown() override {
        reset_game_world();
        eng::Log::set_sink({});
        eng::ResourceFiles::set_root({});
    }

    // Loads the UI; with a session, in the given state (its entry actions are not run).
    InGameUIMgr* load_ui() {
        scene_ = eng::SceneManager::load_scene("in_game");
        EXPECT_NE(scene_, nullptr);
        frame();
        wait_out_splash();
        return InGameUIMgr::inst_;
    }
    InGameMgr* make_session(eGameState state) {
        session_ = eng::GameObject::create("InGameMgr")->add_component<InGameMgr>();
        session_->game_state_ = state;
        return session_;
    }

    static void frame() {
        eng::Input::begin_frame();
        eng::Frame::run(0.02);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Seconds of game time, as whole frames.
    static void wait(double seconds) { frames(static_cast<int>(seconds / 0.02 + 0.5)); }
    static void click(const std::string& path) {
        eng::Input::push_click(path);
        frame();
    }
    static void back() {
        eng::Input::press_back();
        frame();
    }

    eng::GameObject* find(const std::string& path) const { return scene_->find(path); }
    std::string text_at(const std::string& path) const {
        eng::GameObject* go = find(path);
        eng::Text* t = go ? go->get_component<eng::Text>() : nullptr;
        return t ? t->text() : "<no label at " + path + ">";
    }
    bool shown(const std::string& path) const {
        eng::GameObject* go = find(path);
        return go && go->active_in_hierarchy();
    }
    static JsonDataMgr& data() { return *JsonDataMgr::inst_; }

    TempFolder root_;
    fs::path packaged_;
    eng::Scene* scene_ = nullptr;
    InGameMgr* session_ = nullptr;
    std::vector<std::string> errors_;
    std::vector<std::string> events_;

private:
    // The packaged scene with only its UI roots.
    void write_ui_scene() {
        std::ifstream in(packaged_ / "Scene" / "in_game.json");
        eng::Json doc = eng::Json::parse(in);
        eng::Json kept = eng::Json::array();
        for (const auto& node : doc["objects"]) {
            const std::string name = node.value("name", "");
            if (name == "Canvas" || name == "EventSystem" || name == "DialogView") {
                kept.push_back(node);
            }
        }
        doc["objects"] = kept;
        std::ofstream(root_ / "resources" / "Scene" / "in_game.json") << doc.dump(1);
    }
};

}  // namespace uitest
