// The in-game scene of one run, built in code: the templates the asset cache copies (boat root,
// skin model, water plane, wreck, balance guide, jump board, a 200-unit road, the effects), then
// the session's own building steps. Shared by the scenario test and the run benchmarks.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/sound_data.h"
#include "audio/sound_manager.h"
#include "core/ani_event_receiver.h"
#include "core/def.h"
#include "core/effect_data.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "data/json_data_mgr.h"
#include "engine/app/engine.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/application.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/resources/template_store.h"
#include "engine/scene/component_of.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "services/hly_helper.h"
#include "sim/balance_guide.h"
#include "sim/boat_buttom.h"
#include "sim/boat_controller.h"
#include "sim/boat_gear_ui.h"
#include "sim/cam_script.h"
#include "sim/jump_board_data.h"
#include "sim/road_manager.h"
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

// A run that beats the best saves the player record: while one lives, saves go to a scratch
// folder of its own instead of the working folder.
class ScratchDataDir {
public:
    ScratchDataDir() : previous_(eng::Application::persistent_data_path()) {
        path_ = std::filesystem::temp_directory_path() /
                ("skiffrun-scratch-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(path_);
        eng::Application::set_persistent_data_path(path_);
    }
    ~ScratchDataDir() {
        eng::Application::set_persistent_data_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Engine and every scene singleton back to nothing (tests and benchmarks).
inline void reset_world() {
    eng::Engine::reset_for_tests();
    eng::Input::reset_for_tests();
    eng::Application::reset_for_tests();
    SoundManager::s_Inst = nullptr;
    InGameMgr::inst_ = nullptr;
    InGameUIMgr::inst_ = nullptr;
    ObjectMgr::inst_ = nullptr;
    Setup::inst_ = nullptr;
    HLY_Helper::_instance = nullptr;
    HLY_Helper::set_event_listener({});
    JsonDataMgr::inst_.reset();
}

struct RunScene {
    static constexpr const char* ROAD = "Prefab/road/road_01";
    static constexpr const char* SKIN = "Prefab/boat/skin_01";
    static constexpr float BOAT_MASS = 0.1f;  // kg: the jump lifts by force * 0.02 s / mass

    ScratchDataDir data_dir;
    InGameMgr* session = nullptr;
    ObjectMgr* objects = nullptr;
    RoadManager* roads = nullptr;
    BoatGearUI* gauge = nullptr;
    CamScript* cam = nullptr;

    BoatController* boat() const { return session->boat(); }

    // Player stats of a new player (all upgrade levels 0).
    static void new_player(UserInfo& u) {
        u.speed_accel_ = 4.0f;
        u.boost_sec_ = 1.0f;
        u.bounce_boost_ = 50.0f;
        u.landing_bonus_ = 5.0f;
        u.random_rotate_range_ = 30.0f;
        u.max_gear_cnt_ = 4;
    }

    void build() {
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
        session = eng::GameObject::create("InGameMgr")->add_component<InGameMgr>();
        session->road_mgr_ = roads;

        seed_templates();
        session->cache_boat();
        session->cache_load();
        roads->add_road_prefab_name(ROAD);
        session->cache_effect();
        boat()->set_boat(SKIN, {0.0f, 0.45f, 0.0f}, {0.45f, 2.0f}, 0.0f);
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
    void build_camera() {
        auto* mover = eng::GameObject::create("cam_mover");
        auto* pivot = eng::GameObject::create("pivot");
        pivot->transform()->set_parent(mover->transform(), false);
        auto* main_cam = eng::GameObject::create("main_camera");
        main_cam->transform()->set_parent(pivot->transform(), false);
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

    eng::GameObject* add_template(const std::string& path) {
        eng::GameObject* root = eng::TemplateStore::create(path.substr(path.rfind('/') + 1));
        root->set_active(false);
        objects->cached_dic_[path] = eng::TemplateStore::share(root);
        return root;
    }

    static eng::GameObject* child(eng::GameObject* parent, const char* name) {
        return eng::TemplateStore::create(name, parent->transform());
    }

    void seed_templates() {
        eng::GameObject* boat = add_template(InGameMgr::BOAT);
        auto* rb = boat->add_component<eng::Rigidbody>();
        rb->set_mass(BOAT_MASS);
        rb->set_constraints(eng::kFreezeRotation | eng::kFreezePositionX | eng::kFreezePositionZ);
        auto* capsule = boat->add_component<eng::CapsuleCollider>();
        capsule->set_direction(eng::CapsuleCollider::AXIS_Z);
        eng::GameObject* goodjob = child(boat, BoatController::INPUT_ANI_NODE);
        auto clip = std::make_shared<eng::AnimationClip>();
        clip->name = "goodjob";
        clip->length = 0.8f;  // s, the grade popup
        clip->events.push_back({0.8f, "on_ani_end", {}});
        goodjob->add_component<eng::Animator>()->add_state("goodjob", clip);
        goodjob->add_component<AniEventReceiver>();
        for (const char* name : {"ok", "good", "perfect", "crazy"}) child(goodjob, name);

        child(add_template(SKIN), "hull");
        add_template(InGameMgr::BOAT_BUTTOM)->add_component<BoatButtom>();
        add_template(InGameMgr::BOAT_DESTROY);
        add_template(InGameMgr::BALANCE_GUIDE)->add_component<BalanceGuide>();

        eng::GameObject* board = add_template(InGameMgr::JUMP_BOARD);
        board->add_component<JumpBoardData>();
        eng::GameObject* finish = child(board, "finish");
        finish->set_tag(BoatController::FINISH_TAG);
        auto* volume = finish->add_component<eng::BoxCollider>();
        volume->set_is_trigger(true);
        volume->set_size({10.0f, 4.0f, 2.0f});
        volume->set_center({0.0f, 1.0f, 0.0f});

        eng::GameObject* road = add_template(ROAD);
        eng::GameObject* water = child(road, "water");
        water->set_tag(BoatController::WATER_TAG);
        auto* surface = water->add_component<eng::BoxCollider>();
        surface->set_size({40.0f, 1.0f, RoadManager::ROAD_DIST});
        surface->set_center({0.0f, -0.5f, RoadManager::ROAD_DIST / 2.0f});

        eng::GameObject* marker = add_template(Def::DIST_MARKER);
        child(marker, RoadManager::DIST_MARKER_FONT);
        child(marker, RoadManager::DIST_MARKER_BEST);

        for (const char* path : {Def::BOAT_EFF_1, Def::BOOST_EFF_1, Def::BOOST_EFF_2,
                                 Def::BOOST_EFF_3, Def::BOAT_UPGRADE, Def::SKIN_ADD_EFF}) {
            add_template(path);
        }
        for (const char* path : {Def::LANDING_EFFECT, Def::COIN_EFF_1_UI, Def::COIN_EFF_2}) {
            auto* effect = add_template(path)->add_component<EffectData>();
            effect->play_time_ = 1.0f;
            effect->is_self_destroy_ = true;
        }
    }
};

}  // namespace boat_test
