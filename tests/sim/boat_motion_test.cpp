// Forward motion of the boat against closed forms: acceleration, boosts, braking, the origin
// shift and the end of a run that stops before the jump.
#include <gtest/gtest.h>

#include <cmath>

#include "boat_fixture.h"
#include "engine/time/time.h"

namespace boat_test {
namespace {

using MotionTest = BoatFixture;

TEST_F(MotionTest, WithoutTapsSpeedIsATimesTAndDistanceATimesTSquaredOverTwo) {
    start_run();
    const float a = player().speed_accel_;
    // After n frames the distance is a * DT^2 * (1 + 2 + ... + n) = a * DT^2 * n * (n + 1) / 2,
    // and the 1 in n + 1 gives the extra term below.
    for (int n = 1; n <= 150; ++n) {
        frame();
        const float t = static_cast<float>(n) * DT;
        ASSERT_NEAR(boat_->cur_speed(), a * t, 1e-3f) << "frame " << n;
        // Speed is raised before the move, so the step sum runs ahead of a*t^2/2 by a*t*dt/2.
        ASSERT_NEAR(boat_->total_move(), a * t * t / 2.0f + a * t * DT / 2.0f, 2e-3f)
            << "frame " << n;
        ASSERT_GE(boat_root_->transform()->local_position().y, 0.0f);
    }
    EXPECT_EQ(session_->game_state(), eGameState::kPlay);
}

struct BoostCase {
    const char* name;
    float multiplier;  // the gauge's answer for the grade
    // A tenth of the multiplier: at speed 100 a crazy boost moves the boat at 200 and leaves it at
    // 120. An ok boost moves it no faster, yet still leaves 110.
    float kept;        // share of the speed gained when the boost ends
};

// gtest finds this through the namespace of BoostCase and prints the name in a failure instead of
// the raw bytes.
void PrintTo(const BoostCase& c, std::ostream* os) {
    *os << c.name;
}

class BoostGainTest : public BoatFixture, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(BoostGainTest, BoostMultipliesTheMoveAndLeavesItsShareWhenItEnds) {
    const BoostCase c = GetParam();
    // With no acceleration the boost alone can change the speed, so it must read 100 until the
    // boost ends.
    player().speed_accel_ = 0.0f;
    start_run();
    boat_->cur_speed_ = 100.0f;
    boat_->boost_speed_ = c.multiplier;
    boat_->boost_end_time_ = eng::Time::time() + player().boost_sec_;
    // Rounded, since the float division can land just under a whole number and truncation would
    // then lose the last boosted frame.
    const int boost_frames = static_cast<int>(std::lround(player().boost_sec_ / DT));
    for (int i = 0; i < boost_frames; ++i) frame();
    EXPECT_NEAR(boat_->total_move(), 100.0f * c.multiplier * player().boost_sec_, 0.05f);
    EXPECT_FLOAT_EQ(boat_->cur_speed(), 100.0f);
    // The boost ends on the frame after its last boosted one. The speed itself gains here; until
    // then the multiplier acts on the move alone.
    frame();
    EXPECT_NEAR(boat_->cur_speed(), 100.0f * (1.0f + c.kept), 1e-3f);
    EXPECT_EQ(boat_->cur_boost(), 1.0f);
    EXPECT_EQ(boat_->boost_end_time_, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Grades, BoostGainTest,
                         ::testing::Values(BoostCase{"ok", 1.0f, 0.10f},
                                           BoostCase{"good", 1.2f, 0.12f},
                                           BoostCase{"perfect", 1.5f, 0.15f},
                                           BoostCase{"crazy", 2.0f, 0.20f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, TotalMoveStaysSmoothAcrossTheOriginShift) {
    player().speed_accel_ = 0.0f;
    start_run();
    boat_->cur_speed_ = 50.0f;
    // Starts 10 units short of the shift at 200. The 40 frames cover 40 * 50 * DT, or 40 units at
    // 0.02 s a frame, so the origin shifts once.
    boat_root_->transform()->set_local_position({0.0f, 0.0f, 190.0f});
    float last = 190.0f;
    bool shifted = false;
    for (int i = 0; i < 40; ++i) {
        const int before = boat_->zone_move_cnt_;
        frame();
        const float z = boat_root_->transform()->local_position().z;
        ASSERT_NEAR(boat_->total_move() - last, 50.0f * DT, 1e-3f) << "frame " << i;
        ASSERT_NEAR(boat_->total_move(), z + 200.0f * static_cast<float>(boat_->zone_move_cnt_),
                    1e-3f);
        if (boat_->zone_move_cnt_ != before) {
            EXPECT_EQ(boat_->zone_move_cnt_, before + 1);
            EXPECT_LT(z, 1.0f + 1e-3f);
            // The previous frame had already ended at 200, so the shift comes before the move: the
            // boat goes back to 0, then takes its step to 1.
            EXPECT_GE(last, 200.0f - 1e-3f);
            shifted = true;
        }
        last = boat_->total_move();
    }
    EXPECT_TRUE(shifted);
    EXPECT_EQ(boat_->zone_move_cnt_, 1);
}

TEST_F(MotionTest, LastTapBrakesAQuarterPerSecondButAtLeastOneUnit) {
    start_run();
    session_->change_state(eGameState::kInputEnd);
    // At 40 the brake is 10 a second. The floor takes over below 4, where a quarter of the speed
    // is less than 1.
    boat_->cur_speed_ = 40.0f;
    frame();
    EXPECT_NEAR(boat_->cur_speed(), 40.0f - 40.0f * 0.25f * DT, 1e-4f);
    boat_->cur_speed_ = 2.0f;  // a quarter would be 0.5/s: the floor of 1/s brakes instead
    frame();
    EXPECT_NEAR(boat_->cur_speed(), 2.0f - 1.0f * DT, 1e-4f);
}

TEST_F(MotionTest, ABoatThatStopsBeforeTheJumpArrivesWithoutCountingAsJumped) {
    start_run();
    session_->change_state(eGameState::kInputEnd);
    // The floor of 1/s stops this speed in half a second, 25 frames of 0.02 s, so 40 frames leave
    // room for the run to end.
    boat_->cur_speed_ = 0.5f;
    frames(40);
    EXPECT_EQ(session_->game_state(), eGameState::kResult);
    EXPECT_FALSE(boat_root_->active_self());
    EXPECT_EQ(session_->full_complete_cnt(), 0);
    const auto over = events_named("Gameover_Reason");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].params, (HLY_Helper::EventParams{{"GameoverReason", "Arrive"}}));
    const float at_rest = boat_->total_move();
    frames(5);
    EXPECT_EQ(boat_->total_move(), at_rest);
}

}  // namespace
}  // namespace boat_test
