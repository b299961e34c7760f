/*
 * Plays short JSON clips on a small object tree and checks what the animator writes to the tree
 * and which events reach a receiver on its own object. The fixture puts an "ok" child under the
 * animated root, because the clip's tracks find their target by that path. Tests call play, let
 * engine frames pass, then compare transforms, clip time and the logged event lines. One test
 * steps the animator directly with advance, and the last one checks the JSON reader without an
 * engine.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/animation_event_receiver.h"
#include "engine/time/time.h"
#include "engine_fixture.h"

namespace {

using eng::AnimationClip;
using eng::AnimationEventArg;
using eng::Animator;
using eng::GameObject;

// Writes every event it gets as "method(arg)" with the clip time it arrived at.
class EventLog : public eng::ComponentOf<EventLog>, public eng::AnimationEventReceiver {
public:
    // An event without an argument is logged as the bare method name. The line is stored before
    // on_event runs, so an event whose handler stops the animator still shows in the log.
    void on_animation_event(const std::string& method, const AnimationEventArg& arg) override {
        std::string line = method;
        if (arg.is_int()) line += "(" + std::to_string(arg.int_value()) + ")";
        if (arg.is_string()) line += "(" + arg.string_value() + ")";
        lines.push_back(line);
        if (on_event) on_event(method);
    }
    std::vector<std::string> lines;
    // Optional hook that lets a test act from inside event delivery; when empty it is skipped.
    std::function<void(const std::string&)> on_event;
};

// The result of from_json is dereferenced unchecked, so the text must be a JSON object the reader
// accepts. Tests of refused input call from_json themselves.
std::shared_ptr<const AnimationClip> parse(const char* text) {
    auto clip = AnimationClip::from_json(nlohmann::ordered_json::parse(text), "test");
    return std::make_shared<const AnimationClip>(*clip);
}

// The grade popup: "ok" grows in and hides itself again, with the end event at 1 s.
const char* GRADE_CLIP = R"({
  "length": 1.0,
  "tracks": [
    {"path": "ok", "property": "local_scale",
     "keys": [{"time": 0.0, "value": [0, 0, 0]}, {"time": 0.5, "value": [2, 2, 2]}]},
    {"path": "ok", "property": "local_position", "interpolation": "step",
     "keys": [{"time": 0.0, "value": [0, 0, 0]}, {"time": 0.4, "value": [0, 3, 0]}]},
    {"path": "ok", "property": "active",
     "keys": [{"time": 0.0, "value": true}, {"time": 0.8, "value": false}]}
  ],
  "events": [
    {"time": 1.0, "method": "on_ani_end"},
    {"time": 0.2, "method": "on_level_up_box_bounce", "int": 1},
    {"time": 0.2, "method": "on_level_up_box_bounce", "int": 2},
    {"time": 0.0, "method": "begin"}
  ]
})";

class AnimatorTest : public test::EngineTest {
protected:
    // The child starts inactive, so the clip's "active" track has to reach and switch on an object
    // that is off. The log sits on the animator's own object, where its events are delivered.
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::create("goodjob");
        ok = GameObject::create("ok");
        ok->transform()->set_parent(root->transform(), false);
        ok->set_active(false);
        animator = root->add_component<Animator>();
        log = root->add_component<EventLog>();
        animator->add_state("goodjob", parse(GRADE_CLIP));
    }
    // Runs engine frames of 0.02 s until t seconds of game time have passed.
    void run_for(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    GameObject* root = nullptr;
    GameObject* ok = nullptr;
    Animator* animator = nullptr;
    EventLog* log = nullptr;
};

TEST_F(AnimatorTest, SamplesLinearAndStepTracksAtChosenTimes) {
    animator->play("goodjob");
    struct Case {
        float at;  // seconds after play
        float scale;
        float y;
        bool active;
    };
    // Scale rises from 0 to 2 in 0.5 s, so 0.1 s gives 0.4 and 0.38 s gives 1.52; after its last
    // key it holds 2. The step track stays at 0 until its key at 0.4 s and then jumps to 3. The
    // active flag goes off exactly at 0.8 s, and the row at 1.2 s shows the last values held after
    // the end.
    const Case cases[] = {
        {0.1f, 0.4f, 0.0f, true}, {0.38f, 1.52f, 0.0f, true}, {0.4f, 1.6f, 3.0f, true},
        {0.7f, 2.0f, 3.0f, true}, {0.8f, 2.0f, 3.0f, false},  {1.2f, 2.0f, 3.0f, false},
    };
    float now = 0.0f;
    for (const Case& c : cases) {
        // The clip is played once, so each case runs just the time since the previous one. The
        // rows must therefore stay in rising order.
        run_for(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(ok->transform()->local_scale().x, c.scale, 1e-4f);
        EXPECT_EQ(ok->transform()->local_position().y, c.y);
        EXPECT_EQ(ok->active_self(), c.active);
    }
    // At 1.2 s the clip has ended, yet its state name remains and the normalized time stops at 1
    // instead of reading 1.2.
    EXPECT_FALSE(animator->is_playing());
    EXPECT_EQ(animator->current_state(), "goodjob");
    EXPECT_FLOAT_EQ(animator->normalized_time(), 1.0f);
}

TEST_F(AnimatorTest, EventsFireOnceInOrderIncludingAtTheEnd) {
    animator->play("goodjob");
    run_for(0.18f);
    EXPECT_EQ(log->lines, std::vector<std::string>{"begin"});
    run_for(0.02f);  // exactly 0.2 s: both bounces, in authored order
    EXPECT_EQ(log->lines, (std::vector<std::string>{"begin", "on_level_up_box_bounce(1)",
                                                    "on_level_up_box_bounce(2)"}));
    // This brings the clip to 0.98 s, one frame short of its end event.
    run_for(0.78f);
    EXPECT_EQ(log->lines.size(), 3u);
    run_for(0.02f);  // frame 50 lands on the end
    EXPECT_EQ(log->lines.back(), "on_ani_end");
    // A further second after the end must not fire the last event again.
    run_for(1.0f);
    EXPECT_EQ(log->lines.size(), 4u);
}

TEST_F(AnimatorTest, LoopingClipFiresEveryPassAndOneLongStepCatchesUp) {
    animator->add_state("spin", parse(R"({"length": 0.5, "loop": true,
        "events": [{"time": 0.0, "method": "start"}, {"time": 0.5, "method": "end"}]})"));
    animator->play("spin");
    run_for(1.0f);
    // Where two passes meet, the end event of the old one comes before the start event of the new
    // one. At exactly 1.0 s the third pass has already begun, hence the last "start".
    EXPECT_EQ(log->lines, (std::vector<std::string>{"start", "end", "start", "end", "start"}));
    EXPECT_TRUE(animator->is_playing());
    // Normalized time counts whole passes for a looping clip: 1.0 s / 0.5 s = 2.
    EXPECT_NEAR(animator->normalized_time(), 2.0f, 1e-4f);

    log->lines.clear();
    // The step goes from 1.0 s to 2.25 s and crosses the ends at 1.5 s and 2.0 s, so two end and
    // start pairs fire. 2.25 / 0.5 gives the 4.5 below.
    animator->advance(1.25f);  // two and a half passes in one go
    EXPECT_EQ(log->lines, (std::vector<std::string>{"end", "start", "end", "start"}));
    EXPECT_NEAR(animator->normalized_time(), 4.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayRestartsAndSkipsTheRestOfTheOldPass) {
    animator->play("goodjob");
    run_for(0.6f);
    // Playing the state that is already running rewinds it instead of being ignored. At 0.6 s both
    // bounces have fired, but "on_ani_end" has not.
    animator->play("goodjob");
    EXPECT_FLOAT_EQ(animator->time(), 0.0f);
    run_for(0.1f);
    EXPECT_NEAR(ok->transform()->local_scale().x, 0.4f, 1e-4f);
    // The old pass never reached its end; the new one starts with its own start event.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"begin", "on_level_up_box_bounce(1)",
                                                    "on_level_up_box_bounce(2)", "begin"}));
}

TEST_F(AnimatorTest, ReceiverThatDisablesTheAnimatorStopsLaterEvents) {
    // The boat's end handler disables the grade animator from inside the event.
    log->on_event = [this](const std::string& method) {
        if (method == "on_level_up_box_bounce") animator->set_enabled(false);
    };
    animator->play("goodjob");
    run_for(0.3f);
    // Both bounces are due at 0.2 s in the same frame, so the enabled flag has to be looked at
    // again between events, not just once per frame.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"begin", "on_level_up_box_bounce(1)"}));
    const float held = ok->transform()->local_scale().x;
    run_for(1.0f);
    EXPECT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(ok->transform()->local_scale().x, held);

    // Enabled again and replayed, it runs the whole clip.
    animator->set_enabled(true);
    animator->play("goodjob");
    // Without this the hook would disable the animator again at the first bounce. No frame has run
    // since play, so clearing it here is early enough.
    log->on_event = nullptr;
    run_for(1.0f);
    EXPECT_EQ(log->lines.back(), "on_ani_end");
}

TEST_F(AnimatorTest, HaltsAtTimeScaleZeroAndUnscaledModeKeepsGoing) {
    animator->play("goodjob");
    eng::Time::set_time_scale(0.0f);
    run_for(0.5f);
    EXPECT_FLOAT_EQ(animator->time(), 0.0f);
    // Even the event at time 0 has not fired: play alone delivers nothing, it takes a step that
    // moves the clip.
    EXPECT_TRUE(log->lines.empty());

    // The mode is changed in the middle of play, and the clip goes on from where it stood, here 0
    // s.
    animator->set_update_mode(Animator::UpdateMode::kUnscaledTime);
    run_for(0.5f);
    EXPECT_NEAR(animator->time(), 0.5f, 1e-4f);
    eng::Time::set_time_scale(1.0f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndBadCallsChangeNothing) {
    animator->set_speed(2.0f);
    animator->play("goodjob", 0.25f);
    EXPECT_FLOAT_EQ(animator->time(), 0.25f);
    // 0.1 s at double speed adds 0.2 s to the start at 0.25 s, giving 0.45 s.
    run_for(0.1f);
    EXPECT_NEAR(animator->time(), 0.45f, 1e-4f);

    // A negative speed is refused and the old one kept. An unknown state name makes play return
    // false and leaves the current state alone.
    animator->set_speed(-1.0f);
    EXPECT_EQ(animator->speed(), 2.0f);
    EXPECT_FALSE(animator->play("nope"));
    EXPECT_EQ(animator->current_state(), "goodjob");
}

TEST_F(AnimatorTest, DefaultStatePlaysOnFirstEnableAndCopiesBindTheirOwnTree) {
    GameObject* tmpl = GameObject::create("tmpl");
    // The object is inactive while the animator and its state are added, so nothing plays until it
    // is first activated.
    tmpl->set_active(false);
    GameObject* child = GameObject::create("ok");
    child->transform()->set_parent(tmpl->transform(), false);
    auto* a = tmpl->add_component<Animator>();
    a->add_state("goodjob", parse(GRADE_CLIP));
    EXPECT_TRUE(a->current_state().empty());

    tmpl->set_active(true);
    EXPECT_EQ(a->current_state(), "goodjob");
    run_for(0.5f);
    EXPECT_NEAR(child->transform()->local_scale().x, 2.0f, 1e-4f);

    // A copy of the animator on another tree animates that tree, not the original's.
    GameObject* other = GameObject::create("other");
    GameObject* other_ok = GameObject::create("ok");
    other_ok->transform()->set_parent(other->transform(), false);
    auto* copy = static_cast<Animator*>(other->add_component(a->clone()));
    copy->play("goodjob");
    // The 7 is a marker no key of the clip produces. With the original animator disabled, a copy
    // still bound to the first tree would overwrite it.
    child->transform()->set_local_scale(glm::vec3(7.0f));
    a->set_enabled(false);
    run_for(0.1f);
    EXPECT_NEAR(other_ok->transform()->local_scale().x, 0.4f, 1e-4f);
    EXPECT_EQ(child->transform()->local_scale().x, 7.0f);
}

// The unknown property drops its whole track, while a negative time or a value of the wrong type
// drops just that key. An event needs both a time and a method. Of the input, one track with two
// keys and one event remain.
TEST(AnimationClipTest, DamagedPartsAreLeftOutAndTheRestKept) {
    const auto clip = AnimationClip::from_json(nlohmann::ordered_json::parse(R"({
      "tracks": [
        {"path": "a", "property": "colour", "keys": [{"time": 0, "value": [1, 1, 1]}]},
        {"path": "a", "property": "local_scale",
         "keys": [{"time": 0.6, "value": [3, 3, 3]}, {"time": -1, "value": [0, 0, 0]},
                  {"time": 0.2, "value": [1, 1, 1]}, {"time": 0.4, "value": "big"}]}
      ],
      "events": [{"time": 0.9, "method": "done"}, {"method": "no_time"}, {"time": 0.1}]
    })"),
                                               "damaged");
    ASSERT_TRUE(clip.has_value());
    ASSERT_EQ(clip->tracks.size(), 1u);
    ASSERT_EQ(clip->tracks[0].keys.size(), 2u);
    EXPECT_EQ(clip->tracks[0].keys[0].time, 0.2f);  // sorted
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_FLOAT_EQ(clip->length, 0.9f);  // no length: the last key or event
    // A top level that is not an object gives no clip at all.
    EXPECT_FALSE(AnimationClip::from_json(nlohmann::ordered_json::array(), "list").has_value());
}

}  // namespace
