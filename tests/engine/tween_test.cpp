#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace {

using eng::Ease;
using eng::LoopType;
using eng::TweenManager;

// A fresh manager per test, stepped by hand in exact binary steps.
class TweenTest : public ::testing::Test {
protected:
    void run(float seconds, float dt = 0.125f) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt) mgr.step(dt, dt);
    }
    std::shared_ptr<eng::Tween> tween_value(float end, float duration) {
        return mgr.to<float>([this] { return value; }, [this](const float& v) { value = v; }, end,
                             duration);
    }

    TweenManager mgr;
    float value = 0.0f;
};

TEST_F(TweenTest, ReachesEndExactlyAndFollowsItsEase) {
    auto t = tween_value(10.0f, 1.0f);
    t->set_ease(Ease::kInQuad);
    run(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    run(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(t->is_complete());
    EXPECT_FALSE(mgr.is_tweening(nullptr));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tween_value(1.0f, 1.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, StartIsReadAfterTheDelay) {
    auto t = tween_value(10.0f, 1.0f);
    t->set_delay(0.5f).set_ease(Ease::kLinear);
    run(0.25f);
    EXPECT_EQ(value, 0.0f);  // untouched while waiting
    value = 6.0f;            // someone else moves the value during the delay
    run(0.25f);
    EXPECT_FLOAT_EQ(value, 6.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    run(0.5f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 3.0f;
    auto t = tween_value(2.0f, 1.0f);
    t->set_relative().set_ease(Ease::kLinear);
    run(1.0f);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, FixedStartAndVectorTypes) {
    glm::vec4 colour{0.0f};
    mgr.from_to<glm::vec4>([&](const glm::vec4& c) { colour = c; }, glm::vec4{1, 0, 0, 1},
                           glm::vec4{0, 0, 1, 0}, 1.0f)
        ->set_ease(Ease::kLinear);
    run(0.5f);
    EXPECT_FLOAT_EQ(colour.x, 0.5f);
    EXPECT_FLOAT_EQ(colour.z, 0.5f);
    EXPECT_FLOAT_EQ(colour.w, 0.5f);
}

TEST_F(TweenTest, RotationTakesTheShortWayAndLandsExactly) {
    glm::quat q{1, 0, 0, 0};
    const glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3{0, 1, 0});
    mgr.to<glm::quat>([&] { return q; }, [&](const glm::quat& v) { q = v; }, end, 1.0f)
        ->set_ease(Ease::kLinear);
    run(0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-3f);
    run(0.5f);
    EXPECT_EQ(q, end);
}

TEST_F(TweenTest, LoopsAtChosenTimes) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
    };
    // Linear 0 -> 4 over 1 s.
    const Case cases[] = {
        {LoopType::kRestart, 3, 1.25f, 1.0f}, {LoopType::kRestart, 3, 2.5f, 2.0f},
        {LoopType::kRestart, 3, 3.5f, 4.0f},  {LoopType::kYoyo, 2, 0.5f, 2.0f},
        {LoopType::kYoyo, 2, 1.25f, 3.0f},    {LoopType::kYoyo, 2, 2.0f, 0.0f},
        {LoopType::kYoyo, 3, 2.25f, 1.0f},    {LoopType::kYoyo, 3, 5.0f, 4.0f},
        {LoopType::kYoyo, -1, 7.75f, 1.0f},   {LoopType::kRestart, -1, 9.5f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " at " << c.at);
        mgr.reset();
        value = 0.0f;
        int completions = 0;
        auto t = tween_value(4.0f, 1.0f);
        t->set_loops(c.loops, c.type).set_ease(Ease::kLinear).on_complete([&] { ++completions; });
        run(c.at);
        EXPECT_FLOAT_EQ(value, c.expected);
        const bool over = c.loops > 0 && c.at >= static_cast<float>(c.loops);
        EXPECT_EQ(completions, over ? 1 : 0);
        EXPECT_EQ(t->is_active(), !over);
    }
}

TEST_F(TweenTest, LargeStepThroughLoopsStillEndsRight) {
    auto t = tween_value(4.0f, 0.25f);
    t->set_loops(5, LoopType::kYoyo).set_ease(Ease::kLinear);
    mgr.step(10.0f, 10.0f);
    EXPECT_EQ(value, 4.0f);  // odd loop count ends forward
    EXPECT_TRUE(t->is_complete());
}

TEST_F(TweenTest, CallbacksFireInOrderAndCompleteOnce) {
    std::vector<std::string> log;
    auto t = tween_value(1.0f, 0.5f);
    t->on_update([&] { log.push_back("update"); }).on_complete([&] { log.push_back("complete"); });
    run(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "update", "update", "complete"}));
}

TEST_F(TweenTest, ZeroDurationAppliesEndOnFirstStep) {
    int done = 0;
    tween_value(7.0f, 0.0f)->on_complete([&] { ++done; });
    EXPECT_EQ(value, 0.0f);
    mgr.step(0.02f, 0.02f);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RealTimeTweensIgnoreAStoppedClock) {
    float game = 0.0f;
    float real = 0.0f;
    mgr.to<float>([&] { return game; }, [&](const float& v) { game = v; }, 1.0f, 1.0f);
    mgr.to<float>([&] { return real; }, [&](const float& v) { real = v; }, 1.0f, 1.0f)
        ->set_update(true);
    for (int i = 0; i < 60; ++i) mgr.step(0.0f, 1.0f / 50.0f);  // time scale 0
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 1.0f);
}

class TweenKillTest : public TweenTest {
protected:
    void SetUp() override {
        a = mgr.to<float>([this] { return va; }, [this](const float& v) { va = v; }, 1.0f, 1.0f);
        a->set_target(&va).set_id("pulse").on_complete([this] { ++a_done; });
        b = mgr.to<float>([this] { return vb; }, [this](const float& v) { vb = v; }, 1.0f, 1.0f);
        b->set_target(&vb).on_complete([this] { ++b_done; });
        run(0.25f);
    }
    float va = 0.0f, vb = 0.0f;
    int a_done = 0, b_done = 0;
    std::shared_ptr<eng::Tween> a, b;
};

TEST_F(TweenKillTest, IsTweeningByTargetAndId) {
    EXPECT_TRUE(mgr.is_tweening(&va));
    EXPECT_TRUE(mgr.is_tweening(&va, "pulse"));
    EXPECT_FALSE(mgr.is_tweening(&va, "other"));
    EXPECT_FALSE(mgr.is_tweening(&vb, "pulse"));
    EXPECT_FALSE(mgr.is_tweening(&value));
    EXPECT_FALSE(mgr.is_tweening(nullptr));
}

TEST_F(TweenKillTest, KillStopsOnlyThatTargetWhereItIs) {
    const float frozen = va;
    EXPECT_EQ(mgr.kill(&va), 1);
    EXPECT_FALSE(mgr.is_tweening(&va));
    EXPECT_FALSE(a->is_active());
    run(1.0f);
    EXPECT_EQ(va, frozen);
    EXPECT_EQ(a_done, 0);
    EXPECT_EQ(vb, 1.0f);
    EXPECT_EQ(b_done, 1);
}

TEST_F(TweenKillTest, KillWithCompleteJumpsToTheEnd) {
    EXPECT_EQ(mgr.kill(&va, true), 1);
    EXPECT_EQ(va, 1.0f);
    EXPECT_EQ(a_done, 1);
    EXPECT_EQ(mgr.kill(&va, true), 0);  // nothing left to kill or complete
    EXPECT_EQ(a_done, 1);
}

TEST_F(TweenKillTest, KillAllStopsEverythingSilently) {
    EXPECT_EQ(mgr.kill_all(), 2);
    run(1.0f);
    EXPECT_LT(va, 1.0f);
    EXPECT_LT(vb, 1.0f);
    EXPECT_EQ(a_done + b_done, 0);
}

TEST_F(TweenKillTest, CallbackMayKillOthersMidStep) {
    a->on_update([this] { mgr.kill(&vb); });
    const float vb_before = vb;
    run(0.125f);
    EXPECT_EQ(vb, vb_before);
    EXPECT_FALSE(b->is_active());
}

TEST_F(TweenTest, EndlessTweenCompletesToItsEndValue) {
    auto t = tween_value(4.0f, 1.0f);
    t->set_loops(-1, LoopType::kYoyo).set_target(&value);
    run(1.5f);
    mgr.kill(&value, true);
    EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenTest, LostTargetStopsSilently) {
    bool exists = true;
    int done = 0;
    auto t = tween_value(1.0f, 1.0f);
    t->set_link([&] { return exists; }).set_target(&value).on_complete([&] { ++done; });
    run(0.25f);
    const float last = value;
    exists = false;
    run(1.0f);
    EXPECT_EQ(value, last);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(mgr.is_tweening(&value));
    // Completing a tween whose target is gone must not write to it either.
    exists = false;
    auto u = tween_value(5.0f, 1.0f);
    u->set_link([&] { return exists; }).set_target(&value);
    mgr.kill(&value, true);
    EXPECT_EQ(value, last);
}

TEST_F(TweenTest, TweenStartedFromACallbackWaitsForTheNextStep) {
    auto t = tween_value(1.0f, 0.125f);
    t->on_complete([this] { tween_value(0.0f, 1.0f)->set_ease(Ease::kLinear); });
    mgr.step(0.125f, 0.125f);
    EXPECT_EQ(value, 1.0f);
    mgr.step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

}  // namespace
