// The packaged jump board against the packaged boat, at board speeds from a slow first run to the
// fastest the shipped tables reach: the boat takes off through "Finish" and its first water
// contact after the take-off counts. The boat is moved by code, not by the solver, so a volume
// it can step over in one frame is simply missed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "boat_run_scene.h"
#include "engine/app/frame.h"
#include "engine/platform/random.h"

namespace boat_test {
namespace {

struct BoardCase {
    float speed;      // units/s when the last boost ends and the board goes up
    const char* why;  // where a run meets this speed
};

void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.speed << " units/s, " << c.why;
}

class JumpBoardSpeedTest : public ::testing::TestWithParam<BoardCase> {
protected:
    void SetUp() override { reset_game_world(); }
    void TearDown() override { reset_game_world(); }
};

TEST_P(JumpBoardSpeedTest, TakesOffThroughFinishAndCountsTheFirstContact) {
    const BoardCase c = GetParam();
    eng::Application::set_screen(720, 1280, 320.0f);
    RunScene::player_at_level(0);
    RunScene scene;
    scene.build();
    eng::Random::game().reseed(11);
    BoatController* boat = scene.boat();
    scene.start_run();
    eng::Frame::run(0.02);
    // The taps are over and the last boost ends on the next frame: the board goes up ahead.
    scene.session->change_state(eGameState::kInputEnd);
    boat->cur_speed_ = c.speed;
    boat->boost_end_time_ = 1e-6;
    bool took_off = false;
    for (int f = 0; f < 3000 && scene.session->game_state() != eGameState::kResult; ++f) {
        eng::Input::begin_frame();
        eng::Frame::run(0.02);
        took_off = took_off || boat->is_jumped_;
        if (boat->bounce_count_ > 0) break;
    }
    EXPECT_TRUE(took_off) << c.why;
    EXPECT_GE(boat->bounce_count_, 1) << c.why;
}

// Slower boats than 20 (a player tapping in the first fifth of every gauge) may land inside the
// sloping volume and lose the landing; docs/physics-tuning.md has the trade.
INSTANTIATE_TEST_SUITE_P(
    BoardSpeeds, JumpBoardSpeedTest,
    ::testing::Values(BoardCase{20.0f, "a new player tapping early"},
                      BoardCase{29.0f, "a new player at ok taps"},
                      BoardCase{43.0f, "a new player at perfect taps"},
                      BoardCase{59.0f, "the fastest boat with the ramp"},
                      BoardCase{60.0f, "the slowest boat without the ramp"},
                      BoardCase{165.0f, "level 12 with upgrades 12, perfect taps"},
                      BoardCase{230.0f, "past the old 2-unit volume's reach"},
                      BoardCase{430.0f, "level 24 with upgrades 24, perfect taps"},
                      BoardCase{960.0f, "level 36 with upgrades 36, perfect taps"},
                      BoardCase{1230.0f, "every upgrade and level at the top"},
                      BoardCase{1350.0f, "above the top, for crazy taps"}),
    [](const auto& info) { return "Speed" + std::to_string(static_cast<int>(info.param.speed)); });

}  // namespace
}  // namespace boat_test
