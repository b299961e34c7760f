/*
 * Runs whole frames through eng::Frame and checks the order of the stages, the number of physics
 * steps and the two clocks. Hooks and components write into one shared journal, so the order of
 * its lines is the order in which the stages ran. The timing tests pass in a chosen real time per
 * frame rather than measure one, which makes step counts and clock values predictable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "engine_fixture.h"

using test::journal;
using ::testing::ElementsAre;

namespace {

class StageProbe : public eng::ComponentOf<StageProbe> {
public:
    void update() override { journal().push_back("update"); }
    void late_update() override { journal().push_back("late_update"); }
    void on_gui() override { journal().push_back("on_gui"); }
    void on_destroy() override { journal().push_back("on_destroy"); }
    // Waits before it writes, so each resume adds one line and then suspends again; the loop never
    // returns by itself.
    eng::Routine tick() {
        for (;;) {
            co_await eng::next_frame();
            journal().push_back("routine");
        }
    }
};

}  // namespace

class FrameTest : public test::EngineTest {};

TEST_F(FrameTest, StagesRunInEngineOrder) {
    const std::pair<eng::FrameStage, const char*> stages[] = {
        {eng::FrameStage::kInput, "input"},          {eng::FrameStage::kPhysics, "physics"},
        {eng::FrameStage::kUpdate, "update-hook"},   {eng::FrameStage::kRoutines, "routines-hook"},
        {eng::FrameStage::kTweens, "tweens"},        {eng::FrameStage::kLateUpdate, "late-hook"},
        {eng::FrameStage::kRender, "render"},        {eng::FrameStage::kGui, "gui-hook"},
        {eng::FrameStage::kDestroy, "destroy-hook"},
    };
    for (const auto& [stage, label] : stages) {
        eng::Frame::add_hook(stage, [label = label] { journal().push_back(label); });
    }
    auto* probe = eng::GameObject::create("probe")->add_component<StageProbe>();
    probe->start_routine(probe->tick());
    // Uses up the probe's start and brings the routine to its wait, so that the second frame can
    // be compared alone.
    frame();
    journal().clear();
    eng::destroy(probe->game_object());
    frame();
    // The destroy call came before the frame, yet the probe still gets its update, routine and GUI
    // calls and goes in the destroy stage. Where a stage has both, the component's call comes
    // before the hook.
    EXPECT_THAT(journal(),
                ElementsAre("input", "physics", "update", "update-hook", "routine", "routines-hook",
                            "tweens", "late_update", "late-hook", "render", "on_gui", "gui-hook",
                            "on_destroy", "destroy-hook"));
}

TEST_F(FrameTest, HookCanBeRemoved) {
    int calls = 0;
    const int id = eng::Frame::add_hook(eng::FrameStage::kRender, [&] { ++calls; });
    frame();
    eng::Frame::remove_hook(id);
    frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameTest, PhysicsStepsFollowGameTime) {
    struct Case {
        float time_scale;
        double real_dt;
        int frames;
        int steps;
    };
    // A step covers 0.02 s of game time and the rest carries over: 10 frames of 0.05 s make 0.5 s
    // and so 25 steps, though one frame holds 2.5. The stalled frame gives 0.333 / 0.02 = 16.7, so
    // 16.
    const Case cases[] = {
        {1.0f, 0.02, 500, 500},  // headless: exactly one per frame, no drift
        {0.5f, 0.02, 100, 50},  {0.0f, 0.02, 100, 0}, {1.0f, 0.05, 10, 25},
        {1.0f, 5.0, 1, 16},  // a stalled frame is cut to a third of a second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time_scale << " x " << c.real_dt);
        eng::Engine::reset_for_tests();
        int steps = 0;
        float step_dt = 0.0f;
        eng::Frame::add_hook(eng::FrameStage::kPhysics, [&] {
            ++steps;
            // During a physics step delta_time is the fixed step, not the frame's time. At scale 0
            // the hook never runs, so there is no value to compare.
            step_dt = eng::Time::delta_time();
        });
        eng::Time::set_time_scale(c.time_scale);
        for (int i = 0; i < c.frames; ++i) eng::Frame::run(c.real_dt);
        EXPECT_EQ(steps, c.steps);
        if (steps > 0) {
            EXPECT_FLOAT_EQ(step_dt, eng::Time::fixed_delta_time());
        }
    }
}

TEST_F(FrameTest, TimeScaleStopsGameTimeButNotRealTime) {
    frames(10);
    EXPECT_NEAR(eng::Time::time(), 0.2, 1e-9);
    EXPECT_FLOAT_EQ(eng::Time::delta_time(), 0.02f);
    eng::Time::set_time_scale(0.0f);
    // Ten frames at scale 0 add nothing to the 0.2 s of game time, but they bring the unscaled
    // clock to 0.4 s and still count as frames.
    frames(10);
    EXPECT_NEAR(eng::Time::time(), 0.2, 1e-9);
    EXPECT_FLOAT_EQ(eng::Time::delta_time(), 0.0f);
    EXPECT_FLOAT_EQ(eng::Time::unscaled_delta_time(), 0.02f);
    EXPECT_NEAR(eng::Time::unscaled_time(), 0.4, 1e-9);
    EXPECT_NEAR(eng::Time::real_time_since_startup(), 0.4, 1e-9);
    EXPECT_EQ(eng::Time::frame_count(), 20);

    eng::Time::set_time_scale(-2.0f);  // refused, logged
    EXPECT_FLOAT_EQ(eng::Time::time_scale(), 0.0f);
    eng::Time::reset();
    EXPECT_EQ(eng::Time::frame_count(), 0);
    EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1.0f);
}
