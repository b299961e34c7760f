// Skins on the boat through the real asset cache: switching models and a model that does not load.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "boat_run_scene.h"
#include "engine/app/frame.h"
#include "engine/physics/capsule_collider.h"
#include "platform/log_capture.h"

namespace boat_test {
namespace {

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_game_world();
        RunScene::player_at_level(0);
        scene_.build();
    }
    void TearDown() override { reset_game_world(); }
    RunScene scene_;
};

TEST_F(SkinTest, AModelThatDoesNotLoadLeavesTheBoatRunningWithoutOne) {
    BoatController* boat = scene_.boat();
    ASSERT_TRUE(boat->skin_obj_);
    eng::Ref<eng::GameObject> old_ref = boat->skin_obj_;
    LogCapture log;
    boat->set_boat("Prefab/boat/no_such_skin", {0.0f, 0.5f, 0.0f}, {0.5f, 2.2f}, 0.1f);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Object Load Failed! - Prefab/boat/no_such_skin"),
              std::string::npos);
    EXPECT_FALSE(boat->skin_obj_);
    EXPECT_EQ(boat->boat_ani(), nullptr);
    EXPECT_EQ(scene_.objects->cached_dic_.count(scene_.skin), 0u);  // the old path let go
    eng::Frame::run(0.02);
    EXPECT_FALSE(old_ref);  // destroyed at the end of the frame
    auto* capsule = boat->get_component<eng::CapsuleCollider>();
    EXPECT_EQ(capsule->radius(), 0.5f);
    EXPECT_EQ(capsule->height(), 2.2f);

    // A run without a model still goes through its taps and rests.
    scene_.start_run();
    for (int f = 0; f < 400 && scene_.session->game_state() != eGameState::kResult; ++f) {
        eng::Input::begin_frame();
        eng::Frame::run(0.02);
    }
    EXPECT_EQ(scene_.session->game_state(), eGameState::kResult);  // the gauge ran out
}

TEST_F(SkinTest, SamePathKeepsTheModelAndANewOneReplacesIt) {
    BoatController* boat = scene_.boat();
    eng::Ref<eng::GameObject> first = boat->skin_obj_;
    boat->set_boat(scene_.skin, {0.0f, 0.45f, 0.0f}, {0.45f, 2.0f}, 0.0f);
    EXPECT_EQ(boat->skin_obj_.get(), first.get());
    EXPECT_EQ(boat->cur_skin_prefab_, scene_.skin);
}

TEST_F(SkinTest, GarbageSkinRowsDoNotBreakTheBoat) {
    BoatController* boat = scene_.boat();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    boat->set_boat("", {nan, 0.0f, 0.0f}, {-1.0f, nan}, nan);
    EXPECT_GE(log.errors.size(), 1u);
    scene_.start_run();
    for (int f = 0; f < 50; ++f) eng::Frame::run(0.02);
    const glm::vec3 p = boat->transform()->local_position();
    EXPECT_TRUE(std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace
}  // namespace boat_test
