#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::TweenManager;

// A camera-like rig: one z value driven by a sequence, with a log of what happened.
class SequenceTest : public ::testing::Test {
protected:
    void run(float seconds, float dt = 0.125f) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt) mgr.step(dt, dt);
    }
    std::shared_ptr<eng::Tween> move_z(float end, float duration) {
        auto t =
            mgr.to<float>([this] { return z; }, [this](const float& v) { z = v; }, end, duration);
        t->set_ease(Ease::kLinear).set_target(&z);
        return t;
    }
    std::shared_ptr<eng::Tween> move_x(float end, float duration) {
        auto t =
            mgr.to<float>([this] { return x; }, [this](const float& v) { x = v; }, end, duration);
        t->set_ease(Ease::kLinear).set_target(&x);
        return t;
    }
    eng::TweenBase::Callback note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    TweenManager mgr;
    float z = 0.0f;
    float x = 0.0f;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendedTweensPlayInTurnEachFromWhereTheLastLeft) {
    auto s = mgr.sequence();
    s->append(move_z(4.0f, 0.5f)).append(move_z(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(s->duration(), 1.5f);
    run(0.25f);
    EXPECT_FLOAT_EQ(z, 2.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(z, 3.0f);  // second tween started from 4
    run(0.75f);
    EXPECT_EQ(z, 0.0f);
    EXPECT_TRUE(s->is_complete());
}

TEST_F(SequenceTest, JoinInsertAndIntervalPlaceItemsOnTheTimeline) {
    auto s = mgr.sequence();
    s->append(move_z(1.0f, 0.5f))
        .join(move_x(2.0f, 0.5f))
        .append_interval(0.5f)
        .append_callback(note("after interval"))
        .insert(0.25f, mgr.progress([this](float) { log.push_back("inserted"); }, 0.0f));
    EXPECT_FLOAT_EQ(s->duration(), 1.0f);
    run(0.25f);
    EXPECT_FLOAT_EQ(z, 0.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);  // joined: runs alongside
    EXPECT_EQ(log, std::vector<std::string>{"inserted"});
    run(0.5f);
    EXPECT_EQ(log.size(), 1u);  // still inside the interval
    run(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"inserted", "after interval"}));
}

TEST_F(SequenceTest, CallbacksFireOnceInTimelineOrderEvenInOneBigStep) {
    auto s = mgr.sequence();
    s->append_callback(note("start"));
    s->append(move_z(1.0f, 0.5f)->on_complete(note("z done")).shared_from_this());
    s->append_callback(note("middle"));
    s->append(move_x(1.0f, 0.5f));
    s->append_callback(note("end"));
    s->on_complete(note("sequence done"));
    mgr.step(5.0f, 5.0f);
    run(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "z done", "middle", "end", "sequence done"}));
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheSequence) {
    auto inner = move_z(1.0f, 1.0f);
    auto s = mgr.sequence();
    s->append_interval(1.0f).append(inner);
    run(0.5f);
    EXPECT_EQ(z, 0.0f);  // not stepped on its own while the sequence waits
    run(1.0f);
    EXPECT_FLOAT_EQ(z, 0.5f);
}

TEST_F(SequenceTest, RejectsTweensThatAlreadyRunOrBelongElsewhere) {
    auto running = move_z(1.0f, 1.0f);
    run(0.25f);
    auto s = mgr.sequence();
    s->append(running);
    EXPECT_EQ(s->duration(), 0.0f);
    auto other = mgr.sequence();
    auto t = move_x(1.0f, 1.0f);
    s->append(t);
    other->append(t);
    EXPECT_FLOAT_EQ(s->duration(), 1.0f);
    EXPECT_EQ(other->duration(), 0.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRepeatCallbacksPerPass) {
    auto s = mgr.sequence();
    s->append(move_z(4.0f, 0.5f)).append_callback(note("peak")).append(move_z(2.0f, 0.5f));
    s->set_loops(2, LoopType::kRestart).on_complete(note("done"));
    run(1.25f);
    EXPECT_FLOAT_EQ(z, 2.0f);  // second pass starts from 0 again, not from 2
    run(0.75f);
    EXPECT_EQ(z, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"peak", "peak", "done"}));
}

TEST_F(SequenceTest, RestartPutsValuesBackBeforeALeadingInterval) {
    auto s = mgr.sequence();
    s->append_interval(0.5f).append(move_z(4.0f, 0.5f)).set_loops(2, LoopType::kRestart);
    run(0.875f);
    EXPECT_FLOAT_EQ(z, 3.0f);
    run(0.375f);
    EXPECT_EQ(z, 0.0f);  // waiting again, from where the first pass began
    run(0.5f);
    EXPECT_FLOAT_EQ(z, 2.0f);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackToTheStart) {
    auto s = mgr.sequence();
    s->append(move_z(4.0f, 0.5f)).append(move_x(2.0f, 0.5f));
    s->set_loops(2, LoopType::kYoyo);
    run(1.25f);
    EXPECT_FLOAT_EQ(z, 4.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(z, 2.0f);
    EXPECT_EQ(x, 0.0f);
    run(0.25f);
    EXPECT_EQ(z, 0.0f);
}

TEST_F(SequenceTest, KilledAsOneThroughAnyTargetInside) {
    auto s = mgr.sequence();
    s->append(move_z(1.0f, 1.0f)).append(move_x(1.0f, 1.0f)).on_complete(note("done"));
    run(0.5f);
    EXPECT_TRUE(mgr.is_tweening(&x));
    EXPECT_EQ(mgr.kill(&x), 1);
    run(2.0f);
    EXPECT_FLOAT_EQ(z, 0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, KillWithCompletePlaysOutEveryItem) {
    auto s = mgr.sequence();
    s->set_target(&log);
    s->append(move_z(1.0f, 1.0f)).append_callback(note("cb")).append(move_x(3.0f, 1.0f));
    s->on_complete(note("done"));
    run(0.25f);
    mgr.kill(&log, true);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "done"}));
}

TEST_F(SequenceTest, RealTimeFlagOfTheSequenceGoverns) {
    auto s = mgr.sequence();
    s->append(move_z(1.0f, 1.0f)).set_update(true);
    for (int i = 0; i < 8; ++i) mgr.step(0.0f, 0.125f);
    EXPECT_EQ(z, 1.0f);
}

TEST_F(SequenceTest, LostTargetInsideStopsTheWholeSequence) {
    bool exists = true;
    auto s = mgr.sequence();
    s->append(move_z(1.0f, 1.0f)->set_link([&] { return exists; }).shared_from_this());
    s->append_callback(note("cb"));
    run(0.5f);
    exists = false;
    run(1.0f);
    EXPECT_FLOAT_EQ(z, 0.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(s->is_active());
}

TEST_F(SequenceTest, EditsAfterStartAreIgnored) {
    auto s = mgr.sequence();
    s->append(move_z(1.0f, 0.5f));
    run(0.125f);
    s->append(move_x(1.0f, 0.5f)).append_callback(note("late"));
    EXPECT_FLOAT_EQ(s->duration(), 0.5f);
    run(1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(x, 1.0f);  // the refused tween still plays on its own
}

}  // namespace
