/*
 * Plays input tracks, which are JSON lines, and checks what comes out. ScriptedInput::parse()
 * turns the lines into events, poll() hands those due on a frame to eng::Input and
 * eng::Application, and begin_frame() then makes the touches visible. Track points are reference
 * pixels with y down from the top, touches are screen pixels with y up, so expected values are
 * converted. Rejected lines are logged by number while the rest still play, and clicks or taps
 * that reach nothing become run faults.
 */
#include "engine/input/scripted_input.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/platform/run_faults.h"
#include "input_fixture.h"
#include "log_capture.h"

namespace {

using eng::Input;
using eng::ScriptedInput;
using eng::TouchPhase;

class ScriptedInputTest : public InputFixture {
protected:
    // The poll has to come first: begin_frame() picks up what was queued, so the other order would
    // show each event one frame late.
    void play(ScriptedInput& track, int64_t frame) {
        track.poll(frame);
        Input::begin_frame();
    }
};

TEST_F(ScriptedInputTest, TapBeginsOnItsFrameEndsOnTheNextThenDisappears) {
    auto track = ScriptedInput::parse(R"({"frame":2,"tap":[360,900]})", "t");
    play(track, 0);
    play(track, 1);
    EXPECT_EQ(Input::touch_count(), 0);
    play(track, 2);
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kBegan);
    // The track counts y down from the top; screen pixels and the layout count up from the bottom.
    EXPECT_EQ(Input::get_touch(0).position, glm::vec2(540.0f, 570.0f));
    // On this screen x is 360 * 1.5 = 540 and y is (1280 - 900) * 1.5 = 570. Back in the layout, y
    // is 1280 - 900 = 380.
    EXPECT_EQ(Input::screen_to_reference(Input::get_touch(0).position), glm::vec2(360.0f, 380.0f));
    play(track, 3);
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kEnded);
    EXPECT_EQ(Input::get_touch(0).delta_position, glm::vec2(0.0f));
    play(track, 4);
    EXPECT_EQ(Input::touch_count(), 0);
}

TEST_F(ScriptedInputTest, DragMovesInEqualStepsThenEnds) {
    auto track =
        ScriptedInput::parse(R"({"frame":10,"drag":[[360,900],[420,700]],"frames":4})", "t");
    // Four drag frames give six touch frames: the press on 10, moves on 11 to 14 and the release
    // on 15.
    const std::vector<TouchPhase> phases = {TouchPhase::kBegan, TouchPhase::kMoved,
                                            TouchPhase::kMoved, TouchPhase::kMoved,
                                            TouchPhase::kMoved, TouchPhase::kEnded};
    // Up the track's page is up the screen.
    const glm::vec2 step = glm::vec2(60.0f, 200.0f) / 4.0f * 1.5f;  // screen pixels per frame
    for (size_t i = 0; i < phases.size(); ++i) {
        play(track, 10 + static_cast<int64_t>(i));
        ASSERT_EQ(Input::touch_count(), 1) << "frame " << 10 + i;
        const eng::Touch t = Input::get_touch(0);
        EXPECT_EQ(t.phase, phases[i]) << "frame " << 10 + i;
        const bool moving = t.phase == TouchPhase::kMoved;
        // Each move is (60, 200) / 4 * 1.5 = (22.5, 75) screen pixels. The release adds no
        // movement, so the fourth move must already reach the end point.
        EXPECT_NEAR(t.delta_position.x, moving ? step.x : 0.0f, 1e-3) << "frame " << 10 + i;
        EXPECT_NEAR(t.delta_position.y, moving ? step.y : 0.0f, 1e-3) << "frame " << 10 + i;
    }
    // The track's end at y 700 is 1280 - 700 = 580 in the layout.
    EXPECT_EQ(Input::screen_to_reference(Input::get_touch(0).position), glm::vec2(420.0f, 580.0f));
    play(track, 16);
    EXPECT_EQ(Input::touch_count(), 0);
}

TEST_F(ScriptedInputTest, ActionsReachInputAndApplicationOnTheirFrame) {
    std::vector<bool> focus_changes;
    eng::Application::add_focus_listener([&](bool f) { focus_changes.push_back(f); });
    auto track = ScriptedInput::parse(
        "{\"frame\":1,\"click\":\"Canvas/Lobby/btn_start\"}\n"
        "{\"frame\":1,\"back\":true}\n"
        "{\"frame\":2,\"focus\":false}\n"
        "{\"frame\":3,\"focus\":true}\n"
        "{\"frame\":4,\"quit\":true}\n",
        "t");
    play(track, 0);
    EXPECT_TRUE(Input::take_clicks_for_frame().empty());
    EXPECT_FALSE(Input::back_pressed());
    play(track, 1);
    const auto clicks = Input::take_clicks_for_frame();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].widget_path, "Canvas/Lobby/btn_start");
    EXPECT_TRUE(Input::take_clicks_for_frame().empty());  // handed out once
    EXPECT_TRUE(Input::back_pressed());
    play(track, 2);
    EXPECT_FALSE(Input::back_pressed());  // one frame only
    // The listener is told of the change during frame 2, and the earlier frames without a focus
    // line did not call it.
    EXPECT_EQ(focus_changes, std::vector<bool>{false});
    play(track, 3);
    EXPECT_EQ(focus_changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(eng::Application::quit_requested());
    play(track, 4);
    EXPECT_TRUE(eng::Application::quit_requested());
}

TEST_F(ScriptedInputTest, MalformedLinesAreReportedByNumberAndTheRestPlays) {
    LogCapture log;
    auto track = ScriptedInput::parse(
        "{\"frame\":5,\"tap\":[100,100]}\n"
        "not json\n"
        "\n"
        "{\"tap\":[1,2]}\n"
        "{\"frame\":-1,\"back\":true}\n"
        "{\"frame\":1,\"tap\":[1]}\n"
        "{\"frame\":1,\"drag\":[[1,2]]}\n"
        "{\"frame\":1,\"drag\":[[1,2],[3,4]],\"frames\":0}\n"
        "{\"frame\":1,\"back\":true,\"quit\":true}\n"
        "{\"frame\":1,\"focus\":\"yes\"}\n"
        "[1,2]\n"
        "{\"frame\":1,\"click\":\"\"}\n"
        "{\"frame\":0,\"back\":true}\n",
        "track.jsonl");
    // Of the 13 lines two are good and ten are bad. The blank third line is neither an event nor
    // an error.
    EXPECT_EQ(track.error_count(), 10);
    ASSERT_EQ(log.errors.size(), 10u);
    // Numbers start at 1 and the blank line still counts, so the list goes from 2 straight to 4.
    const int bad_lines[] = {2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (size_t i = 0; i < log.errors.size(); ++i) {
        const std::string where = "track.jsonl:" + std::to_string(bad_lines[i]) + ":";
        EXPECT_NE(log.errors[i].find(where), std::string::npos) << log.errors[i];
    }
    // The good lines play, in frame order.
    ASSERT_EQ(track.events().size(), 2u);
    // Events are sorted by frame, so the last line of the text comes first.
    EXPECT_EQ(track.events()[0].frame, 0);
    EXPECT_EQ(track.events()[1].frame, 5);
    play(track, 0);
    EXPECT_TRUE(Input::back_pressed());
    // Frames 1 to 4 are never polled; a jump ahead still plays what is due.
    play(track, 5);
    EXPECT_EQ(Input::touch_count(), 1);
}

TEST_F(ScriptedInputTest, OverlappingTapsAreSeparateFingers) {
    auto track = ScriptedInput::parse(
        "{\"frame\":0,\"drag\":[[100,100],[100,300]],\"frames\":3}\n"
        "{\"frame\":1,\"tap\":[500,500]}\n",
        "t");
    play(track, 0);
    play(track, 1);
    // The drag is pressed on frame 0 and released on frame 4, so it is still down when the tap
    // begins and the tap needs a finger of its own.
    ASSERT_EQ(Input::touch_count(), 2);
    EXPECT_EQ(Input::get_touch(0).finger_id, 0);
    EXPECT_EQ(Input::get_touch(1).finger_id, 1);
    EXPECT_EQ(Input::get_touch(1).phase, TouchPhase::kBegan);
}

TEST_F(ScriptedInputTest, LinesThatAreNotWhatTheySeemAreRejected) {
    using namespace std::string_literals;
    // The s suffix keeps the text behind an embedded NUL. A plain literal turned into a
    // std::string would end at the NUL, and the first two cases would test something else.
    const std::string cases[] = {
        // The JSON reader alone would stop at the NUL and play the click.
        "{\"frame\":1,\"click\":\"Canvas/Lobby/btn_start\"}\0{\"frame\":2,\"quit\":true}"s,
        "{\"frame\":1,\"click\":\"Canvas/Lobby\0/btn_start\"}"s,
        R"({"frame":1,"tap":[1e999,900]})",
        R"({"frame":1,"tap":[360,-1e999]})",
        R"({"frame":1,"tap":[1e39,900]})",  // finite as a double, not as a float
        R"({"frame":1,"drag":[[360,900],[1e999,700]],"frames":3})",
        R"({"frame":9223372036854775808,"back":true})",
        R"({"frame":18446744073709551615,"back":true})",
        R"({"frame":1,"drag":[[360,900],[420,700]],"frames":18446744073709551615})",
    };
    // The number cases sit past a limit: 1e999 overflows a double and 1e39 a float,
    // 9223372036854775808 is one more than the largest int64_t, and 18446744073709551615 would
    // turn into -1 if narrowed to it.
    for (const std::string& line : cases) {
        LogCapture log;
        auto track = ScriptedInput::parse(line, "t");
        // Each case is a single track line, so rejecting it leaves a track with errors and no
        // events.
        EXPECT_TRUE(track.unusable()) << line;
        EXPECT_EQ(log.errors.size(), 1u) << line;
    }
}

TEST_F(ScriptedInputTest, TheLastFrameNumbersPlayWithoutWrappingAround) {
    constexpr int64_t LAST = std::numeric_limits<int64_t>::max();
    // The drag's release would fall on its start + 5 + 1, which is LAST + 5 and does not fit an
    // int64_t. Computed carelessly, that sum would turn negative and seem long past on frame 0.
    auto track = ScriptedInput::parse(
        "{\"frame\":9223372036854775806,\"drag\":[[100,100],[100,300]],\"frames\":5}\n"
        "{\"frame\":9223372036854775807,\"tap\":[500,500]}\n",
        "t");
    ASSERT_EQ(track.error_count(), 0);
    play(track, 0);
    EXPECT_EQ(Input::touch_count(), 0);  // nothing wrapped round to the start
    play(track, LAST - 1);
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kBegan);
    play(track, LAST);
    ASSERT_EQ(Input::touch_count(), 2);
    // On the last possible frame the drag is in its first move while the tap begins, so both lines
    // still play side by side.
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kMoved);
    EXPECT_EQ(Input::get_touch(1).phase, TouchPhase::kBegan);
}

TEST_F(ScriptedInputTest, LongDragIsWorkedOutAsItPlays) {
    auto track = ScriptedInput::parse(
        R"({"frame":10,"drag":[[100,100],[100,100100]],"frames":100000})", "t");
    play(track, 10);
    play(track, 10 + 25000);  // frames in between skipped: the finger is where it should be
    ASSERT_EQ(Input::touch_count(), 1);
    // After 25000 of 100000 frames a quarter of the way is done: y is 100 + 100000 / 4 = 25100.
    EXPECT_EQ(ScriptedInput::screen_to_track(Input::get_touch(0).position), glm::vec2(100, 25100));
    // The last move falls on start + frames, here 100010, and the release comes one frame later.
    play(track, 10 + 100000);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kMoved);
    play(track, 10 + 100001);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kEnded);
    EXPECT_EQ(ScriptedInput::screen_to_track(Input::get_touch(0).position), glm::vec2(100, 100100));
}

TEST_F(ScriptedInputTest, RecordedStepsAndFrameTimesPlayAsGiven) {
    LogCapture log;
    auto track = ScriptedInput::parse(
        "{\"frame\":0,\"seconds\":0.025}\n"
        "{\"frame\":1,\"down\":[360,900],\"finger\":1}\n"
        "{\"frame\":2,\"move\":[360,800],\"finger\":1}\n"
        "{\"frame\":3,\"up\":[360,700],\"finger\":1}\n"
        "{\"frame\":3,\"seconds\":0.5}\n"
        "{\"frame\":4,\"down\":[1,1],\"finger\":10}\n"
        "{\"frame\":4,\"seconds\":0}\n"
        "{\"frame\":4,\"move\":[1e999,1]}\n",
        "t");
    // The rejected lines are the one with finger 10, the one with zero seconds and the one whose
    // coordinate overflows.
    EXPECT_EQ(log.errors.size(), 3u);
    // Parsing alone sets no frame time; it appears once a poll reaches the line that gives it.
    EXPECT_FALSE(track.frame_seconds());
    play(track, 0);
    EXPECT_EQ(track.frame_seconds(), 0.025);
    play(track, 1);
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kBegan);
    play(track, 2);
    EXPECT_EQ(ScriptedInput::screen_to_track(Input::get_touch(0).position), glm::vec2(360, 800));
    play(track, 3);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::kEnded);
    // The release and this frame time share frame 3, so one poll has to apply both lines.
    EXPECT_EQ(track.frame_seconds(), 0.5);
}

TEST(ScriptedInputUsable, OnlyATrackOfRejectedLinesIsUnusable) {
    LogCapture log;
    // The second line is valid JSON but names no action, so it is rejected as well and nothing is
    // left to play.
    EXPECT_TRUE(ScriptedInput::parse("junk\n{\"frame\":1}\n", "t").unusable());
    EXPECT_FALSE(ScriptedInput::parse("junk\n{\"frame\":1,\"back\":true}\n", "t").unusable());
    EXPECT_FALSE(ScriptedInput::parse("\n\n", "t").unusable());  // nothing asked, nothing lost
}

TEST(ScriptedInputFile, UnreadableTrackIsAnErrorNotACrash) {
    LogCapture log;
    // A failed load gives an empty result, which a caller can tell apart from a track without
    // events.
    EXPECT_FALSE(ScriptedInput::load("/nonexistent/track.jsonl"));
    EXPECT_EQ(log.errors.size(), 1u);
}

// A click nobody takes (no user interface running) and a tap the probe finds no widget for are
// run faults naming the track and the line; a tap the probe accepts is not.
TEST_F(ScriptedInputTest, MissedClicksAndTapsAreRunFaultsNamingTheirLine) {
    // The input fixture does not clear run faults itself, so this test does it before and after.
    eng::RunFaults::clear();
    LogCapture log;
    auto track = ScriptedInput::parse(
        "{\"frame\":1,\"click\":\"Canvas/Lobby/btn_start\"}\n"
        "{\"frame\":1,\"tap\":[10,20]}\n"
        "{\"frame\":2,\"tap\":[360,900]}\n",
        "t.jsonl");
    // The probe gets screen pixels and answers with the reason for a miss, or nullopt to accept
    // the touch. Here the tap at x 10 misses and the one at x 360 is accepted.
    track.set_touch_probe([](glm::vec2 screen) -> std::optional<std::string> {
        if (ScriptedInput::screen_to_track(screen).x < 100.0f) return "the touch lands on nothing";
        return std::nullopt;
    });
    // Nothing in this loop calls take_clicks_for_frame(), so the click stays untaken. It can only
    // be called missed after others had their chance, so its fault follows the tap's although its
    // line comes first.
    for (int64_t frame = 0; frame < 5; ++frame) play(track, frame);
    const std::vector<std::string> expected = {
        R"(Input track t.jsonl:2 {"frame":1,"tap":[10,20]}: the touch lands on nothing)",
        R"(Input track t.jsonl:1 {"frame":1,"click":"Canvas/Lobby/btn_start"}: )"
        "no user interface was running to take it"};
    EXPECT_EQ(eng::RunFaults::all(), expected);
    eng::RunFaults::clear();
}

}  // namespace
