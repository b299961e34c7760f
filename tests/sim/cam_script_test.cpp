// The camera rig: follow distance by eased boost, stillness below speed 1, the 200-unit shift,
// lobby wander and in-run straightening, the punch sequence and the skin-selection flight.
#include "sim/cam_script.h"

#include <cmath>

#include "core/setup.h"
#include "core/util.h"
#include "engine/tween/transform_tweens.h"
#include "sim_fixture.h"

namespace {

using eng::GameObject;

// Drives the camera rig by setting the boat's speed, boost and position by hand, stepping frames
// and reading the transforms back. The rig is three levels deep: the mover follows the boat and
// turns, the pivot hangs under it, and the camera under the pivot carries the punch and the
// selection flight. Follow and punch can thus be read as separate local positions.
class CamScriptTest : public simtest::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        mgr = make_session(eGameState::kResult);  // follow only; the session drives nothing
        boat = make_boat(mgr);
        // Gravity would pull the boat off the height a test gives it, and the follow check
        // compares that height.
        boat->rb_->set_use_gravity(false);
        GameObject* rig = GameObject::create("cam_mover");
        GameObject* pivot = GameObject::create("pivot");
        pivot->transform()->set_parent(rig->transform(), false);
        cam = GameObject::create("main_cam")->transform();
        cam->set_parent(pivot->transform(), false);
        script = rig->add_component<CamScript>();
        script->main_cam_ = cam;
        script->pivot_node_ = pivot->transform();
        script->set_boat(boat->transform());
        mover = rig->transform();
    }
    void place_boat(const glm::vec3& p) { boat->transform()->set_local_position(p); }

    InGameMgr* mgr = nullptr;
    BoatController* boat = nullptr;
    CamScript* script = nullptr;
    eng::Transform* mover = nullptr;
    eng::Transform* cam = nullptr;
};

// The follow distance is speed / 300 * 20 * eased ratio: 150 / 300 * 20 = 10 units, doubled to 20
// at ratio 2 and back to 10 at ratio 1. A frame is 0.02 s, so 60 of them leave 1.2 s for the
// easing.
TEST_F(CamScriptTest, TwentyUnitsBehindAtOneFiftyWithACrazyBoostFullyEased) {
    place_boat({0.0f, 2.0f, 100.0f});
    boat->cur_speed_ = 150.0f;
    boat->boost_speed_ = 2.0f;
    frame();
    EXPECT_LT(script->cur_boost_ratio_, 2.0f) << "the ratio eases, it does not jump";
    frames(60);  // 1.5 per s: a ratio step of 1 takes 0.67 s
    EXPECT_FLOAT_EQ(script->cur_boost_ratio_, 2.0f);
    place_boat({0.0f, 2.0f, 100.0f});
    frame();
    EXPECT_NEAR(mover->local_position().z, 100.0f - 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(mover->local_position().y, 2.0f);
    // Boost over: the camera catches up at the same eased pace.
    boat->boost_speed_ = 1.0f;
    frames(60);
    frame();
    EXPECT_NEAR(mover->local_position().z, 100.0f - 10.0f, 1e-3f);
}

TEST_F(CamScriptTest, StaysStillBelowSpeedOne) {
    mover->set_local_position({1.0f, 2.0f, 3.0f});
    const float speeds[] = {0.0f, 0.5f, 0.999f};
    for (float v : speeds) {
        boat->cur_speed_ = v;
        place_boat({0.0f, 5.0f, 80.0f});
        frames(3);
        EXPECT_EQ(mover->local_position(), glm::vec3(1.0f, 2.0f, 3.0f)) << v;
    }
    // The limit itself counts as moving: 0.999 leaves the rig alone, 1 lets it follow, to about z
    // 79.9 here.
    boat->cur_speed_ = 1.0f;
    frame();
    EXPECT_NE(mover->local_position().z, 3.0f);
}

TEST_F(CamScriptTest, ShiftAndResetMoveTheRig) {
    mover->set_local_position({0.0f, 1.0f, 230.0f});
    script->on_boat_pos_reset();
    EXPECT_FLOAT_EQ(mover->local_position().z, 30.0f);
    // The camera offset and the ratio are moved off their defaults so that the reset has something
    // to undo.
    cam->set_local_position({0.0f, 0.0f, 2.0f});
    script->cur_boost_ratio_ = 1.7f;
    script->reset_game();
    EXPECT_EQ(mover->local_position(), glm::vec3(0.0f));
    EXPECT_EQ(cam->local_position(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(script->cur_boost_ratio_, 1.0f);
}

TEST_F(CamScriptTest, WandersInTheLobbyWithinItsLimitsAndStraightensInARun) {
    mgr->game_state_ = eGameState::kReady;
    // A target equal to the current angle is reached at once and replaced the same frame.
    frame();
    EXPECT_NE(script->target_rotate_, glm::vec3(0.0f));
    for (int i = 0; i < 2000; ++i) {
        frame();
        const glm::vec3 e = mover->local_euler_angles();
        // An angle of -10 can read back as 350, so it is folded to a signed angle before the range
        // checks.
        const float x = Util::make_rotate_360_to_180_degree(e.x);
        const float y = Util::make_rotate_360_to_180_degree(e.y);
        ASSERT_GE(x, -10.001f);
        ASSERT_LE(x, 10.001f);
        ASSERT_GE(y, -25.001f);
        ASSERT_LE(y, 10.001f);
    }
    mover->set_local_euler_angles({8.0f, -20.0f, 0.0f});
    mgr->game_state_ = eGameState::kPlay;
    frame();
    // One frame at 5 degrees per s is 0.1 degree, so -20 becomes -19.9; the 250 frames after it
    // allow 25 degrees, enough to use up both angles.
    EXPECT_NEAR(Util::make_rotate_360_to_180_degree(mover->local_euler_angles().y), -19.9f, 1e-3f);
    frames(250);  // 5 degrees per s
    // The dot product with identity is the cosine of half the remaining angle, here under about
    // 0.2 degrees in total. The absolute value is needed because q and -q are the same rotation.
    EXPECT_GT(std::abs(glm::dot(mover->local_rotation(), glm::identity<glm::quat>())), 0.999999f);
}

TEST_F(CamScriptTest, PunchZoomsShakesAndReturns) {
    script->set_cam_produce(3.0f, 0.2f, 1.0f);
    // Ten frames are 0.2 s, when the zoom is at its 3 units; the wide tolerance leaves room for
    // the shake. By 1.4 s the camera must be back at exactly zero, or each punch would leave it a
    // little further off.
    frames(10);
    EXPECT_NEAR(cam->local_position().z, 3.0f, 0.25f);
    frames(60);
    EXPECT_EQ(cam->local_position(), glm::vec3(0.0f));
    EXPECT_FALSE(eng::is_tweening(*cam));
}

TEST_F(CamScriptTest, SelectModeFliesOutAndBackAndFreezesTheRig) {
    const ::Setup defaults;
    script->set_boat_select_mode(true);
    // Without a parent the camera's local position is its world position, so it can be compared
    // with SELECT_MODE_POS directly.
    EXPECT_EQ(cam->parent(), nullptr);
    frames(20);
    EXPECT_NEAR(glm::distance(cam->local_position(), defaults.SELECT_MODE_POS), 0.0f, 1e-4f);
    boat->cur_speed_ = 100.0f;
    place_boat({0.0f, 0.0f, 50.0f});
    frames(2);
    EXPECT_EQ(mover->local_position(), glm::vec3(0.0f)) << "no follow in the selection view";
    script->set_boat_select_mode(false);
    EXPECT_EQ(cam->parent(), script->pivot_node_.get());
    frames(20);
    // The rig follows again, the camera back at the pivot.
    EXPECT_NEAR(glm::length(cam->local_position()), 0.0f, 1e-4f);
    // 100 / 300 * 20 = 6.67 units behind the boat, which puts the rig at z 43.33.
    EXPECT_NEAR(mover->local_position().z, 50.0f - 100.0f / 300.0f * 20.0f, 1e-3f);
}

TEST_F(CamScriptTest, HomeFromPauseStopsEveryTween) {
    GameObject* other = GameObject::create("gauge");
    eng::do_scale(*other->transform(), 2.0f, 1.0f);
    script->set_cam_produce(2.0f, 0.1f, 1.0f);
    // No frame runs between starting the tweens and the checks, so neither can have ended by
    // itself. The scale tween sits on an object outside the rig, which shows that the stop is
    // global.
    script->on_pause_to_home();
    EXPECT_FALSE(eng::is_tweening(*other->transform()));
    EXPECT_FALSE(eng::is_tweening(*cam));
}

}  // namespace
