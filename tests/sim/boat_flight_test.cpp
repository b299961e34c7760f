// The jump, the spin under drag and the water contacts after it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "boat_fixture.h"
#include "engine/physics/physics_world.h"
#include "engine/time/time.h"

namespace boat_test {
namespace {

// Follows the boat from the finish trigger through the air to its water contacts, and checks lift,
// spin and speed at each stage. Some tests call the trigger and collision handlers directly, with
// gravity off, so that one rule can be checked by exact arithmetic. Others run whole frames and
// let physics find the contacts. State such as is_jumped_, cur_speed_ and rotate_vector_ is often
// written straight into the boat; where start_run() is used it comes first, because it resets the
// boat.
class FlightTest : public BoatFixture {
protected:
    // A trigger volume tagged "Finish", as the jump board carries.
    eng::GameObject* make_finish(float z) {
        auto* finish = eng::GameObject::create("finish");
        finish->set_tag("Finish");
        finish->transform()->set_local_position({0.0f, 1.0f, z});
        auto* box = finish->add_component<eng::BoxCollider>();
        // Centred at y = 1 and 2 high, the volume reaches from the water line to y = 2, and 1 unit
        // to each side of z.
        box->set_size({10.0f, 2.0f, 2.0f});
        box->set_is_trigger(true);
        return finish;
    }
    // Hands the boat a contact with only the other object filled in, so the bounce rules run
    // without the physics step having to find a collision.
    void water_contact() {
        eng::Collision c;
        c.game_object = water_;
        boat_->on_collision_enter(c);
    }
};

struct PushCase {
    float speed;
    float force;  // min(speed / 150, 1) * bounce_boost + speed, bounce_boost 50
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << "speed " << c.speed << ", force " << c.force;
}

class PushUpTest : public FlightTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushUpTest, FinishTriggerPushesUpWithAnOrdinaryForceInTheNextStep) {
    const PushCase c = GetParam();
    // With gravity off, the push is all that changes the vertical speed.
    rb_->set_use_gravity(false);
    rb_->set_mass(2.0f);
    boat_root_->transform()->set_local_position({0.0f, 5.0f, 0.0f});
    boat_->cur_speed_ = c.speed;
    // Placed 50 units ahead, so the physics step below does not touch it and the trigger fires
    // only through the direct call.
    auto* finish = make_finish(50.0f);
    boat_->on_trigger_enter(finish->get_component<eng::BoxCollider>());
    EXPECT_EQ(rb_->velocity().y, 0.0f);  // a force, not an impulse: nothing before the step
    eng::PhysicsWorld::step();
    // Force times step over mass: at speed 30 that is 40 * 0.02 / 2 = 0.4 units/s. Mass 2 shows
    // that the mass is divided out.
    EXPECT_NEAR(rb_->velocity().y, c.force * DT / 2.0f, 1e-4f);
}

// Below, at and above the cap of the speed ratio: 30 gives 0.2 * 50 + 30 = 40, 150 gives 50 + 150
// = 200, and 300 still gets only 50 on top.
INSTANTIATE_TEST_SUITE_P(Speeds, PushUpTest,
                         ::testing::Values(PushCase{30.0f, 40.0f}, PushCase{150.0f, 200.0f},
                                           PushCase{300.0f, 350.0f}),
                         [](const auto& info) {
                             return "Speed" + std::to_string(static_cast<int>(info.param.speed));
                         });

TEST_F(FlightTest, RealJumpThroughTheFinishVolumeLiftsSpinsAndMarksTheBoatJumped) {
    // The lift expected below is worked out from speed 60, so the boat must not gain speed on the
    // way to the volume.
    player().speed_accel_ = 0.0f;
    start_run();
    session_->change_state(eGameState::kInputEnd);
    boat_->cur_speed_ = 60.0f;
    make_finish(10.0f);
    bool spun = false;
    // At 60 units/s the boat covers 1.2 units a frame, so 30 frames are ample to reach the
    // volume's near face at z = 9. The loop ends early once the jump is marked.
    for (int i = 0; i < 30 && !boat_->is_jumped_; ++i) {
        frame();
        spun = spun || boat_->rotate_vector_ != glm::vec3(0.0f);
    }
    EXPECT_TRUE(boat_->is_jumped_);
    EXPECT_TRUE(spun);
    EXPECT_LE(std::abs(boat_->rotate_vector_.x), 30.0f);
    EXPECT_LE(std::abs(boat_->rotate_vector_.z), 30.0f);
    EXPECT_EQ(boat_->rotate_vector_.y, 0.0f);
    EXPECT_FALSE(effect(BoatController::EFFECT_IDX_MOVE)->active_self());
    // Lift 60/150 * 50 + 60 = 80 for one step on mass 1: up at 1.6 units/s, apex 1.6^2 / 2g.
    float top = 0.0f;
    // Rising at 1.6 units/s takes about 0.16 s, some 8 frames, so 30 frames include the apex of
    // about 0.13 units.
    for (int i = 0; i < 30; ++i) {
        frame();
        top = std::max(top, boat_root_->transform()->local_position().y);
    }
    const float v0 = 80.0f * DT / rb_->mass();
    EXPECT_NEAR(top, v0 * v0 / (2.0f * 9.81f), 0.05f);
}

TEST_F(FlightTest, BounceSequenceSlowsPaysLessEachTimeAndSettlesTheSpin) {
    rb_->set_use_gravity(false);
    boat_root_->transform()->set_local_position({0.0f, 5.0f, 0.0f});  // clear of the real water
    boat_->is_jumped_ = true;
    boat_->cur_speed_ = 100.0f;
    boat_->rotate_vector_ = {25.0f, 0.0f, -25.0f};
    const float bonus = player().landing_bonus_;  // the boat is level: rating 1
    // The first contact draws new rates from a third of the range, 30 / 3 = 10. The old 25 lies
    // outside it, so the rates must differ afterwards.
    const float range = player().random_rotate_range_ / 3.0f;

    water_contact();
    EXPECT_EQ(boat_->bounce_count_, 1);
    // 100 * 0.3 + 5 = 35. The next contacts give 35 * 0.3 + 2.5 = 13 and 13 * 0.3 + 1.67 = 5.57,
    // as the bonus is divided by the contact's number.
    EXPECT_NEAR(boat_->cur_speed(), 100.0f * 0.3f + bonus, 1e-3f);
    EXPECT_LE(std::abs(boat_->rotate_vector_.x), range);
    EXPECT_LE(std::abs(boat_->rotate_vector_.z), range);
    EXPECT_NE(boat_->rotate_vector_, glm::vec3(25.0f, 0.0f, -25.0f));

    float speed = boat_->cur_speed();
    water_contact();
    EXPECT_NEAR(boat_->cur_speed(), speed * 0.3f + bonus / 2.0f, 1e-3f);
    EXPECT_EQ(boat_->rotate_vector_, glm::vec3(0.0f));

    // The second contact left the rates at zero; fresh values are needed to tell "unchanged" from
    // "cleared again".
    boat_->rotate_vector_ = {7.0f, 0.0f, 3.0f};
    speed = boat_->cur_speed();
    water_contact();
    EXPECT_NEAR(boat_->cur_speed(), speed * 0.3f + bonus / 3.0f, 1e-3f);
    EXPECT_EQ(boat_->rotate_vector_, glm::vec3(7.0f, 0.0f, 3.0f));  // third on: unchanged
}

TEST_F(FlightTest, FirstContactLiftsWithSpeedTimesFirstBoundJumpUp) {
    rb_->set_use_gravity(false);
    boat_root_->transform()->set_local_position({0.0f, 5.0f, 0.0f});
    boat_->is_jumped_ = true;
    boat_->cur_speed_ = 20.0f;
    water_contact();
    eng::PhysicsWorld::step();
    // 20 * 3 * 0.02 = 1.2 units/s on mass 1.
    EXPECT_NEAR(rb_->velocity().y, 20.0f * 3.0f * DT, 1e-4f);
    const float vy = rb_->velocity().y;
    water_contact();
    eng::PhysicsWorld::step();
    EXPECT_NEAR(rb_->velocity().y, vy, 1e-4f);  // later contacts add no lift
}

TEST_F(FlightTest, WaterBeforeTheJumpChangesNothing) {
    start_run();
    frames(50);  // running on the water the whole time
    boat_->cur_speed_ = 100.0f;
    water_contact();
    EXPECT_EQ(boat_->bounce_count_, 0);
    // Exact equality: either the 0.3 factor or a landing bonus would show.
    EXPECT_EQ(boat_->cur_speed(), 100.0f);
}

TEST_F(FlightTest, RealFallOntoTheWaterCountsOneContact) {
    start_run();
    session_->change_state(eGameState::kInputEnd);
    boat_->is_jumped_ = true;
    boat_->cur_speed_ = 30.0f;
    boat_root_->transform()->set_local_position({0.0f, 3.0f, 0.0f});
    // A fall from 3 units takes about 0.78 s, or 39 frames; the limit of 60 stops the loop if no
    // contact is ever counted.
    for (int i = 0; i < 60 && boat_->bounce_count_ == 0; ++i) frame();
    EXPECT_EQ(boat_->bounce_count_, 1);
    // An upper bound only: 30 * 0.3 + 5 = 14 is the result with the full bonus of a level boat.
    EXPECT_LT(boat_->cur_speed(), 30.0f * 0.3f + player().landing_bonus_ + 1e-3f);
}

// Drag turns the boat only when both conditions hold: the state is kInputEnd and the height is
// above 2. Height 2.0 itself does not count.
struct DragCase {
    const char* name;
    eGameState state;
    float height;
    bool spins;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class DragGateTest : public FlightTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragGateTest, DragChangesSpinRatesOnlyHighAfterTheLastTap) {
    const DragCase c = GetParam();
    start_run();
    session_->change_state(c.state);
    rb_->set_use_gravity(false);
    boat_->cur_speed_ = 10.0f;
    boat_->rotate_vector_ = glm::vec3(0.0f);
    boat_root_->transform()->set_local_position({0.0f, c.height, 0.0f});
    // The press gets a frame of its own, so the move that follows has an earlier position to be
    // measured from.
    eng::Input::pointer_down(1, {360.0f, 900.0f});
    eng::Input::begin_frame();
    frame();
    eng::Input::pointer_move(1, {380.0f, 850.0f});  // right 20, down 50 screen pixels (y up)
    eng::Input::begin_frame();
    frame();
    if (c.spins) {
        // Vertical movement drives the x rate and horizontal movement the z rate with its sign
        // turned: 20 to the right gives a negative z.
        EXPECT_NEAR(boat_->rotate_vector_.x, -50.0f * BoatController::DRAG_ROTATE_RATIO, 1e-4f);
        EXPECT_NEAR(boat_->rotate_vector_.z, 20.0f * -BoatController::DRAG_ROTATE_RATIO, 1e-4f);
    } else {
        EXPECT_EQ(boat_->rotate_vector_, glm::vec3(0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gates, DragGateTest,
    ::testing::Values(DragCase{"high_after_last_tap", eGameState::kInputEnd, 5.0f, true},
                      DragCase{"at_height_two", eGameState::kInputEnd, 2.0f, false},
                      DragCase{"before_last_tap", eGameState::kPlay, 5.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlightTest, DragScalesToTheReferenceScreen) {
    eng::Application::set_screen(1440, 2560, 480.0f);  // twice the reference in both directions
    start_run();
    session_->change_state(eGameState::kInputEnd);
    rb_->set_use_gravity(false);
    boat_->cur_speed_ = 10.0f;
    boat_->rotate_vector_ = glm::vec3(0.0f);
    boat_root_->transform()->set_local_position({0.0f, 5.0f, 0.0f});
    eng::Input::pointer_down(1, {700.0f, 1800.0f});
    eng::Input::begin_frame();
    frame();
    eng::Input::pointer_move(1, {740.0f, 1900.0f});
    eng::Input::begin_frame();
    frame();
    // The move is 40 right and 100 up on a screen twice the reference size, so it counts as 20 and
    // 50.
    EXPECT_NEAR(boat_->rotate_vector_.x, 100.0f * BoatController::DRAG_ROTATE_RATIO / 2.0f, 1e-4f);
    EXPECT_NEAR(boat_->rotate_vector_.z, 40.0f * -BoatController::DRAG_ROTATE_RATIO / 2.0f, 1e-4f);
}

TEST_F(FlightTest, TinyAndNonNumberSpinRatesAreCleared) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        glm::vec3 in;
        glm::vec3 out;
    };
    // Each component is judged alone: in the first row x is cleared and z keeps its 5. The limit
    // is 0.01, which itself stays, while 0.009 is cleared in either sign.
    const Case cases[] = {
        {{nan, 0.0f, 5.0f}, {0.0f, 0.0f, 5.0f}},
        {{0.009f, 0.0f, -0.009f}, {0.0f, 0.0f, 0.0f}},
        {{0.01f, 0.0f, -0.01f}, {0.01f, 0.0f, -0.01f}},
        {{-inf, 0.0f, inf}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        boat_->rotate_vector_ = c.in;
        boat_->fix_nan_rotate();
        EXPECT_EQ(boat_->rotate_vector_, c.out);
    }
}

TEST_F(FlightTest, NonNumberSpinRangeFromTheTablesLeavesTheBoatUnspun) {
    player().random_rotate_range_ = std::numeric_limits<float>::quiet_NaN();
    auto* finish = make_finish(50.0f);
    // Spin rates are drawn from the range in two places, at the finish trigger and at the first
    // water contact, and both have to cope with a range that is not a number.
    boat_->on_trigger_enter(finish->get_component<eng::BoxCollider>());
    EXPECT_EQ(boat_->rotate_vector_, glm::vec3(0.0f));
    boat_->is_jumped_ = true;
    water_contact();
    EXPECT_EQ(boat_->rotate_vector_, glm::vec3(0.0f));
}

TEST_F(FlightTest, SpinPitchesTheRootAndRollsOnlyTheModel) {
    auto* model = eng::GameObject::create("model");
    model->transform()->set_parent(boat_root_->transform(), false);
    boat_->skin_obj_ = model;
    boat_->rotate_vector_ = {10.0f, 0.0f, 20.0f};
    // Sets the frame time once for the loop: 50 updates of 0.02 s make one second, so each rate in
    // degrees per second becomes the same number of degrees.
    eng::Time::begin_frame(DT);
    for (int i = 0; i < 50; ++i) boat_->rotate_update();  // one second of spin
    const glm::vec3 root = boat_root_->transform()->local_euler_angles();
    const glm::vec3 roll = model->transform()->local_euler_angles();
    EXPECT_NEAR(root.x, 10.0f, 1e-2f);
    EXPECT_NEAR(root.z, 0.0f, 1e-2f);
    EXPECT_NEAR(roll.z, 20.0f, 1e-2f);
    EXPECT_NEAR(roll.x, 0.0f, 1e-2f);
}

}  // namespace
}  // namespace boat_test
