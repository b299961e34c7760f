// A small world for the boat: the tuning record, the session, player stats, a boat root with the
// template's parts (body, capsule, the "goodjob" popups), a water strip tagged "water" and the
// boat's effect slots. Fixed 0.02 s frames; analytics events are recorded.
// The body here is not the packaged one on purpose: mass 1 and no drag, so that lifts and apexes
// come out of the closed forms (v = F dt / m, h = v^2 / 2g) exactly. The packaged body is played
// by the scenario and the jump board tests (boat_run_scene.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boat_run_scene.h"
#include "core/in_game_mgr.h"
#include "core/setup.h"
#include "data/json_data_mgr.h"
#include "engine/app/engine.h"
#include "engine/app/frame.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/application.h"
#include "engine/platform/random.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "services/hly_helper.h"
#include "sim/boat_controller.h"

namespace boat_test {

constexpr float DT = 0.02f;  // s, one headless frame

struct LoggedEvent {
    std::string name;
    HLY_Helper::EventParams params;
};

class BoatFixture : public ::testing::Test {
protected:
    TempDataDir data_dir_;

    void SetUp() override {
        reset_game_world();
        eng::Application::set_screen(720, 1280, 320.0f);
        eng::Random::game().reseed(7);
        HLY_Helper::set_event_listener([this](const std::string& name, const auto& params) {
            events_.push_back({name, params});
        });
        JsonDataMgr::inst_ = std::make_unique<JsonDataMgr>();
        UserInfo& u = JsonDataMgr::inst_->user_;
        u.speed_accel_ = 4.0f;
        u.boost_sec_ = 1.0f;
        u.bounce_boost_ = 50.0f;
        u.landing_bonus_ = 5.0f;
        u.random_rotate_range_ = 30.0f;
        u.max_gear_cnt_ = 3;
        eng::GameObject::create("Setup")->add_component<::Setup>();
        session_ = eng::GameObject::create("InGameMgr")->add_component<InGameMgr>();
        build_water();
        build_boat();
    }

    void TearDown() override { reset_game_world(); }

    UserInfo& player() { return JsonDataMgr::inst_->user_; }

    static void frame() { eng::Frame::run(DT); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // The boat as the template has it: body and capsule on the root, popups under "goodjob".
    void build_boat() {
        boat_root_ = eng::GameObject::create("boat_root");
        rb_ = boat_root_->add_component<eng::Rigidbody>();
        rb_->set_constraints(eng::kFreezeRotation | eng::kFreezePositionX);
        auto* capsule = boat_root_->add_component<eng::CapsuleCollider>();
        capsule->set_direction(eng::CapsuleCollider::AXIS_Z);
        capsule->set_radius(0.45f);
        capsule->set_height(2.0f);
        capsule->set_center({0.0f, 0.45f, 0.0f});
        auto* goodjob = eng::GameObject::create("goodjob");
        goodjob->transform()->set_parent(boat_root_->transform(), false);
        goodjob->add_component<eng::Animator>();
        for (const char* name : {"ok", "good", "perfect", "crazy"}) {
            eng::GameObject::create(name)->transform()->set_parent(goodjob->transform(), false);
        }
        boat_ = boat_root_->add_component<BoatController>();
        session_->boat_ = boat_;
        std::vector<eng::GameObject*> slots;
        for (const char* name : {"wake", "boost1", "boost2", "boost3"}) {
            auto* effect = eng::GameObject::create(name);
            effect->transform()->set_parent(boat_root_->transform(), false);
            slots.push_back(effect);
        }
        boat_->attach_effects(slots[0], slots[1], slots[2], slots[3]);
    }

    // A long strip whose top is the water line y = 0.
    void build_water() {
        water_ = eng::GameObject::create("water");
        water_->set_tag("water");
        water_->transform()->set_local_position({0.0f, -0.5f, 300.0f});
        water_->add_component<eng::BoxCollider>()->set_size({40.0f, 1.0f, 1000.0f});
    }

    eng::GameObject* effect(int index) const {
        return boat_->effects_[static_cast<size_t>(index)].get();
    }

    // The run as the session starts it: reset, start, then kPlay with its entry action.
    void start_run() {
        boat_->reset_game();
        boat_->on_start_game();
        session_->change_state(eGameState::kStart);
        session_->change_state(eGameState::kPlay);
    }

    std::vector<LoggedEvent> events_named(const std::string& name) const {
        std::vector<LoggedEvent> out;
        for (const auto& e : events_) {
            if (e.name == name) out.push_back(e);
        }
        return out;
    }

    InGameMgr* session_ = nullptr;
    eng::GameObject* boat_root_ = nullptr;
    eng::Rigidbody* rb_ = nullptr;
    BoatController* boat_ = nullptr;
    eng::GameObject* water_ = nullptr;
    std::vector<LoggedEvent> events_;
};

}  // namespace boat_test
