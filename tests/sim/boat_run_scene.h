// The in-game scene of one run on the packaged templates: the scene's own objects, then the
// session's caching steps through the real asset cache, with the shipped tables. Shared by the
// scenario test, the skin tests and the run benchmarks.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <initializer_list>
#include <memory>
#include <string>

#include "audio/sound_data.h"
#include "audio/sound_manager.h"
#include "core/game_components.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "data/json_data_mgr.h"
#include "data/json_table_loader.h"
#include "engine/app/engine.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/scene/component_of.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "services/hly_helper.h"
#include "sim/boat_controller.h"
#include "sim/boat_gear_ui.h"
#include "sim/cam_script.h"
#include "sim/road_manager.h"
#include "tests/platform/temp_data_dir.h"
#include "tests/support/game_world.h"
#include "ui/in_game_ui_mgr.h"

namespace boat_test {

// Stands in for the scene's full-screen tap area: a touch going down taps the boat.
class TapArea : public eng::ComponentOf<TapArea> {
public:
    void update() override {
        if (eng::Input::touch_count() < 1) return;
        if (eng::Input::get_touch(0).phase != eng::TouchPhase::kBegan) return;
        if (InGameMgr::inst_ && InGameMgr::inst_->boat()) InGameMgr::inst_->boat()->on_boat_touch();
    }
};

struct RunScene {
    static constexpr int STARTER_SKIN = 1;  // "Skiff", the skin every record owns
    static constexpr const char* COURSE_WATER = "Prefab/course_water";

    TempDataDir data_dir;  // a run that beats the best saves the player record
    InGameMgr* session = nullptr;
    ObjectMgr* objects = nullptr;
    RoadManager* roads = nullptr;
    BoatGearUI* gauge = nullptr;
    CamScript* cam = nullptr;
    std::string skin;  // model path of the starter skin's row

    BoatController* boat() const { return session->boat(); }

    // The data manager with the shipped tables and a player record at `level` whose upgrades are
    // all at 0; the stats come from the ladders as the game computes them. Level 0 is a new
    // player (3 taps); first_level_with_gears(4) is the first with 4.
    static void player_at_level(int level) {
        JsonDataMgr::inst_ = std::make_unique<JsonDataMgr>();
        JsonDataMgr& d = *JsonDataMgr::inst_;
        for (JsonTableLoader* t :
             std::initializer_list<JsonTableLoader*>{&d.road_, &d.boat_, &d.lv_obj_, &d.lv_boost_,
                                                     &d.lv_bounce_, &d.lv_speed_, &d.lv_offline_}) {
            t->LoadAndCache();
        }
        d.user_.set_level(level);
        d.user_.calculate_stat_data();
    }

    // The first level of the shipped level table that allows `gears` taps (-1 if none does).
    static int first_level_with_gears(int gears) {
        player_at_level(0);
        const auto& levels = JsonDataMgr::inst_->lv_obj_;
        for (int lv = 0; lv < levels.row_count(); ++lv) {
            if (levels.Getmax_gear(lv) >= gears) return lv;
        }
        return -1;
    }

    // The in-game scene as the game builds it: the scene's own objects (tuning record, sound,
    // asset cache with the tap area, camera rig, gauge, course, session), then the session's
    // caching steps on the packaged templates and the starter skin from the boat table.
    void build() {
        eng::register_engine_components();
        register_game_components();
        // No tweens left from an earlier build on the frame's tween stage.
        eng::TweenManager::instance().reset();
        eng::TweenManager::instance().install_frame_hook();
        eng::Audio::init(false);
        eng::GameObject::create("Setup")->add_component<::Setup>();
        SoundManager::create_instance();
        for (const char* id : SoundData::ALL_SOUNDS) SoundManager::s_Inst->AddClip(id);

        auto* object_root = eng::GameObject::create("ObjectMgr");
        objects = object_root->add_component<ObjectMgr>();
        object_root->add_component<TapArea>();
        build_camera();
        build_gauge();
        auto* course = eng::GameObject::create("course");
        roads = course->add_component<RoadManager>();
        // The scene document nests the course's one water collider under it.
        eng::instantiate(eng::Resources::load_prefab(COURSE_WATER), course->transform());
        session = eng::GameObject::create("InGameMgr")->add_component<InGameMgr>();
        session->road_mgr_ = roads;

        session->cache_boat();
        session->cache_load();
        session->cache_effect();
        set_starter_skin();
        roads->on_load_game();
        boat()->reset_game();
        session->change_state(eGameState::kReady);
    }

    // What the start button and the next frame do to begin a run.
    void start_run() {
        boat()->on_start_game();
        session->change_state(eGameState::kStart);
        if (gauge) gauge->show_gear(true);
    }

private:
    void set_starter_skin() {
        glm::vec3 col_pos(0.0f);
        glm::vec2 size(0.0f);
        float height_offset = 0.0f;
        if (!JsonDataMgr::inst_ || !JsonDataMgr::inst_->get_boat_skin_data(
                                       STARTER_SKIN, skin, col_pos, size, height_offset)) {
            return;
        }
        boat()->set_boat(skin, col_pos, size, height_offset);
    }

    // The camera rig and the gauge are scene objects, not templates: the scene document wires
    // them, so they are built here the way it will.
    void build_camera() {
        auto* mover = eng::GameObject::create("cam_mover");
        auto* pivot = eng::GameObject::create("pivot");
        pivot->transform()->set_parent(mover->transform(), false);
        auto* main_cam = eng::GameObject::create("main_camera");
        main_cam->transform()->set_parent(pivot->transform(), false);
        main_cam->set_tag(eng::Camera::MAIN_CAMERA_TAG);
        main_cam->add_component<eng::Camera>();  // carries the music channel
        cam = mover->add_component<CamScript>();
        cam->pivot_node_ = pivot->transform();
        cam->main_cam_ = main_cam->transform();
        objects->cam_script_ = cam;
    }

    void build_gauge() {
        auto* hub = eng::GameObject::create("InGameUIMgr")->add_component<InGameUIMgr>();
        auto* gear = eng::GameObject::create("gear");
        gauge = gear->add_component<BoatGearUI>();
        gauge->img_input_ = gear->add_component<eng::Image>();
        auto* perfect = eng::GameObject::create("perfect");
        perfect->transform()->set_parent(gear->transform(), false);
        gauge->img_perfect_ = perfect->add_component<eng::Image>();
        auto* crazy = eng::GameObject::create("crazy");
        crazy->transform()->set_parent(gear->transform(), false);
        gauge->img_crazy_ = crazy->add_component<eng::Image>();
        hub->gear_ui_ = gauge;
        gear->set_active(false);
    }
};

}  // namespace boat_test
