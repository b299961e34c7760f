/*
 * Runs routines on a component and checks in which frame each of their steps happens. Starting a
 * routine runs it up to its first wait inside the start call; after that it moves on only when a
 * test runs a frame. Each step is stamped with the frame number, and the tests compare the whole
 * list, so order and timing are checked together. The scheduler's running count shows that
 * finished or stopped routines leave nothing behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "engine_fixture.h"

using ::testing::ElementsAre;

namespace {

// Records the frame numbers at which each step of a routine ran.
class Runner : public eng::ComponentOf<Runner> {
public:
    // Entries read "what@frame", for example "begin@1", in the order the steps ran.
    std::vector<std::string> steps;

    void mark(const std::string& what) {
        steps.push_back(what + "@" + std::to_string(eng::Time::frame_count()));
    }
    // Takes n frames between the two marks: started in frame 1 with n = 3, it resumes in frames 2,
    // 3 and 4 and ends with "end@4".
    eng::Routine frames_then_done(int n) {
        mark("begin");
        for (int i = 0; i < n; ++i) co_await eng::next_frame();
        mark("end");
    }
    eng::Routine game_wait(double s) {
        co_await eng::wait_seconds(s);
        mark("game");
    }
    eng::Routine real_wait(double s) {
        co_await eng::wait_real_seconds(s);
        mark("real");
    }
    // Holds only the pointer and reads the flag anew at each check, so the flag must outlive the
    // routine.
    eng::Routine until(const bool* flag) {
        co_await eng::wait_until([flag] { return *flag; });
        mark("until");
    }
    // Waits for a routine of its own. Both count as running meanwhile, and stopping this one stops
    // the inner one too.
    eng::Routine outer() {
        mark("outer");
        co_await frames_then_done(2);
        mark("outer-after");
    }
    // Has no end of its own, so only a stop or the end of its owner can finish it. The probe lets
    // the caller see when the owner is gone.
    eng::Routine forever(eng::Ref<eng::GameObject>* probe) {
        // The frame holds a Ref; ASan reports the frame if stopping leaks it.
        eng::Ref<eng::GameObject> held = game_object();
        *probe = held;
        for (;;) co_await eng::next_frame();
    }
    // The first wait puts the stop call into a resumed step, so the routine is stopped while the
    // scheduler is in the middle of running it.
    eng::Routine stop_self() {
        co_await eng::next_frame();
        stop_all_routines();
        mark("after-stop");  // still runs: the routine leaves at its next wait
        co_await eng::next_frame();
        mark("never");
    }
};

}  // namespace

class RoutineTest : public test::EngineTest {
protected:
    // Made on first use, so a test may run frames before the owner exists.
    Runner* runner() {
        if (!runner_) runner_ = eng::GameObject::create("runner")->add_component<Runner>();
        return runner_;
    }
    // Not owned: the engine holds the component, so this must be cleared whenever the engine is
    // reset.
    Runner* runner_ = nullptr;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesOncePerFrame) {
    frame();  // frame 1
    auto h = runner()->start_routine(runner()->frames_then_done(3));
    EXPECT_THAT(runner()->steps, ElementsAre("begin@1"));
    EXPECT_TRUE(eng::RoutineScheduler::is_running(h));
    frames(3);
    EXPECT_THAT(runner()->steps, ElementsAre("begin@1", "end@4"));
    EXPECT_FALSE(eng::RoutineScheduler::is_running(h));
    EXPECT_EQ(eng::RoutineScheduler::running_count(), 0);
}

// Game time passes at the time scale, real time does not. At half speed a frame adds 0.01 s of
// game time, so 0.1 s takes ten frames while the real wait still ends in the fifth. When paused
// the game wait never ends, and frame 0 matches no pass of the loop.
TEST_F(RoutineTest, WaitsCountGameOrRealTime) {
    struct Case {
        const char* name;
        float time_scale;
        int game_frame;  // 0: not within the run
        int real_frame;
    };
    // Started before frame 1: 0.1 s is five 0.02 s frames.
    const Case cases[] = {
        {"normal", 1.0f, 5, 5},
        {"half speed", 0.5f, 10, 5},
        {"paused", 0.0f, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::reset_for_tests();
        // Must follow the reset, or runner() would hand back the component of the previous case.
        runner_ = nullptr;
        eng::Time::set_time_scale(c.time_scale);
        runner()->start_routine(runner()->game_wait(0.1));
        runner()->start_routine(runner()->real_wait(0.1));
        std::vector<std::string> expected;
        // Runs past frame 10, the latest one expected, so a wait that ended twice would show. In
        // frame 5 of the normal case the game wait comes first because it was started first.
        for (int f = 1; f <= 12; ++f) {
            frame();
            if (f == c.game_frame) expected.push_back("game@" + std::to_string(f));
            if (f == c.real_frame) expected.push_back("real@" + std::to_string(f));
        }
        EXPECT_EQ(runner()->steps, expected);
    }
}

// The outer routine goes on in the same frame in which the inner one ends, so "end" and
// "outer-after" both carry frame 2. Marks with frame 0 were made inside the start calls.
TEST_F(RoutineTest, WaitUntilChecksEveryFrameAndNestedRoutinesAreAwaited) {
    bool flag = true;  // already true: still waits for the next frame
    runner()->start_routine(runner()->until(&flag));
    runner()->start_routine(runner()->outer());
    frame();
    frame();
    EXPECT_THAT(runner()->steps,
                ElementsAre("outer@0", "begin@0", "until@1", "end@2", "outer-after@2"));
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    auto child = runner()->start_routine(runner()->frames_then_done(2));
    // Captures nothing and takes its values as parameters: a coroutine copies parameters into its
    // frame, while captures stay in the lambda object and could be gone at a later resume.
    auto waiter = [](Runner* r, eng::RoutineHandle h) -> eng::Routine {
        co_await h;
        r->mark("joined");
    };
    runner()->start_routine(waiter(runner(), child));
    frames(3);
    EXPECT_THAT(runner()->steps, ElementsAre("begin@0", "end@2", "joined@2"));
}

TEST_F(RoutineTest, StoppedByRequestOwnerDestroyOrDeactivationButNotByDisable) {
    eng::Ref<eng::GameObject> probe;
    auto h = runner()->start_routine(runner()->forever(&probe));
    // Disabling the component alone does not stop its routines; deactivating the object, further
    // down, does so at once.
    runner()->set_enabled(false);
    frame();
    EXPECT_TRUE(eng::RoutineScheduler::is_running(h));
    runner()->stop_routine(h);
    EXPECT_FALSE(eng::RoutineScheduler::is_running(h));

    h = runner()->start_routine(runner()->forever(&probe));
    runner()->game_object()->set_active(false);
    EXPECT_FALSE(eng::RoutineScheduler::is_running(h));
    // Starting on an inactive object is refused.
    EXPECT_FALSE(runner()->start_routine(runner()->forever(&probe)));

    // The object has to be active again, since a start on an inactive one is refused.
    runner()->game_object()->set_active(true);
    h = runner()->start_routine(runner()->forever(&probe));
    eng::destroy(runner()->game_object());
    // Destruction waits for the end of the frame, so the routine still runs right after the
    // request.
    EXPECT_TRUE(eng::RoutineScheduler::is_running(h));
    frame();
    EXPECT_FALSE(eng::RoutineScheduler::is_running(h));
    EXPECT_FALSE(probe);
    EXPECT_EQ(eng::RoutineScheduler::running_count(), 0);
}

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheAwaitedOne) {
    auto h = runner()->start_routine(runner()->outer());
    // The outer routine and the one it awaits.
    EXPECT_EQ(eng::RoutineScheduler::running_count(), 2);
    runner()->stop_routine(h);
    EXPECT_EQ(eng::RoutineScheduler::running_count(), 0);
    // Enough frames for the inner routine to have reached its end, had it survived the stop.
    frames(3);
    EXPECT_THAT(runner()->steps, ElementsAre("outer@0", "begin@0"));
}

TEST_F(RoutineTest, RoutineStoppingItsOwnersRoutinesFinishesItsStep) {
    runner()->start_routine(runner()->stop_self());
    frames(3);
    EXPECT_THAT(runner()->steps, ElementsAre("after-stop@1"));
    EXPECT_EQ(eng::RoutineScheduler::running_count(), 0);
}
