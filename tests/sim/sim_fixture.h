// Shared pieces of the run-simulation tests: a clean engine with the tween stage hooked, fixed
// 0.02 s frames, and templates built in code and put straight into the asset cache.
#pragma once

#include "tests/support/game_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "engine/app/engine.h"
#include "engine/app/frame.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/template_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "sim/boat_controller.h"

namespace simtest {

constexpr double FRAME = 0.02;  // s, the headless frame

class SimTest : public ::testing::Test {
protected:
    void SetUp() override { reset_game_world(); }
    void TearDown() override { reset_game_world(); }

    static void frame() { eng::Frame::run(FRAME); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // An asset cache in the scene, for the parts that copy templates.
    ObjectMgr* make_object_mgr() {
        return eng::GameObject::create("ObjectMgr")->add_component<ObjectMgr>();
    }
    // The session, in a chosen state, with a boat on its own root object.
    InGameMgr* make_session(eGameState state) {
        InGameMgr* mgr = eng::GameObject::create("InGameMgr")->add_component<InGameMgr>();
        mgr->game_state_ = state;
        return mgr;
    }
    BoatController* make_boat(InGameMgr* mgr = nullptr) {
        eng::GameObject* go = eng::GameObject::create("boat_root");
        eng::GameObject::create("goodjob")->transform()->set_parent(go->transform(), false);
        go->add_component<eng::Rigidbody>();
        BoatController* boat = go->add_component<BoatController>();
        if (mgr) mgr->boat_ = boat;
        return boat;
    }
    // A template root the cache hands out under key; children are added by the caller.
    static eng::GameObject* add_template(ObjectMgr& om, const std::string& key) {
        eng::GameObject* root = eng::TemplateStore::create(key);
        root->set_active(false);
        om.cached_dic_[key] = eng::TemplateStore::share(root);
        return root;
    }
    static eng::GameObject* add_child(eng::GameObject* parent, const std::string& name) {
        return eng::TemplateStore::create(name, parent->transform());
    }
};

}  // namespace simtest
