/*
 * Feeds pointer calls to the static eng::Input and steps frames by hand to check the touches it
 * reports. Pointer calls take effect at the next begin_frame(), so the tests alternate the two and
 * read touch_count() and get_touch() after a step. A press and its release are reported in
 * separate frames even when both arrive before one step, which is why some tests need an extra
 * begin_frame().
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "input_fixture.h"

namespace {

using eng::Input;
using eng::TouchPhase;

class InputTest : public InputFixture {};

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesIsStillSeen) {
    Input::pointer_down(7, {10, 10});
    Input::pointer_move(7, {20, 10});
    Input::pointer_up(7, {30, 10});
    Input::begin_frame();
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kBegan);
    Input::begin_frame();
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kEnded);
    // The move and the release position are not lost: down at x 10, a move to 20 and up at 30
    // leave the ended touch at 30.
    EXPECT_EQ(Input::get_touch(0).position, glm::vec2(30, 10));
    Input::begin_frame();
    EXPECT_EQ(Input::touch_count(), 0);
}

TEST_F(InputTest, HeldFingerIsStationaryUntilItMoves) {
    Input::pointer_down(1, {50, 50});
    Input::begin_frame();
    Input::begin_frame();
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kStationary);
    Input::pointer_move(1, {50, 80});
    Input::pointer_move(1, {60, 90});
    Input::begin_frame();
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kMoved);
    // Moves within one frame add up: (50,50) to (50,80) to (60,90) gives one delta of (10,40), not
    // just the last step of (10,10).
    EXPECT_EQ(Input::get_touch(0).delta_position, glm::vec2(10, 40));
    Input::pointer_cancel(1);
    Input::begin_frame();
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kCanceled);
}

TEST_F(InputTest, SecondPressOfTheSameSourceWaitsForTheNextFrame) {
    Input::pointer_down(1, {0, 0});
    Input::begin_frame();
    Input::pointer_up(1, {0, 0});
    Input::pointer_down(1, {5, 5});
    Input::begin_frame();
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kEnded);
    Input::begin_frame();
    ASSERT_EQ(Input::touch_count(), 1);
    // The second press was held back while the first was reported as ended, then begins here at
    // its own position.
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kBegan);
    EXPECT_EQ(Input::get_touch(0).position, glm::vec2(5, 5));
}

TEST_F(InputTest, SingleTouchIgnoresOtherFingersForTheirWholeLife) {
    eng::Application::set_multi_touch_enabled(false);
    Input::pointer_down(1, {0, 0});
    Input::pointer_down(2, {9, 9});
    Input::begin_frame();
    EXPECT_EQ(Input::touch_count(), 1);
    Input::pointer_up(1, {0, 0});
    Input::pointer_move(2, {8, 8});  // still the ignored finger
    Input::begin_frame();
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kEnded);
    Input::begin_frame();
    EXPECT_EQ(Input::touch_count(), 0);
}

TEST_F(InputTest, FingerIdsAreTheLowestFreeNumber) {
    Input::pointer_down(100, {0, 0});
    Input::pointer_down(200, {0, 0});
    Input::begin_frame();
    Input::pointer_up(100, {0, 0});
    Input::begin_frame();
    Input::begin_frame();  // the ended finger is gone; its number is free again
    Input::pointer_down(300, {0, 0});
    Input::begin_frame();
    ASSERT_EQ(Input::touch_count(), 2);
    // The third press takes the freed number 0 but comes second in the list, so an index is not a
    // finger id.
    EXPECT_EQ(Input::get_touch(0).finger_id, 1);
    EXPECT_EQ(Input::get_touch(1).finger_id, 0);
    EXPECT_EQ(Input::get_touch(5).finger_id, 0);  // out of range: a default touch
}

}  // namespace
