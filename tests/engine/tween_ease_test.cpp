#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Ease;
using eng::evaluate_ease;

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < static_cast<int>(Ease::kCount); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(evaluate_ease(ease, 0.0f), 0.0f);
        EXPECT_EQ(evaluate_ease(ease, 1.0f), 1.0f);
        // Progress outside the tween's span is pinned to the endpoints.
        EXPECT_EQ(evaluate_ease(ease, -0.5f), 0.0f);
        EXPECT_EQ(evaluate_ease(ease, 2.0f), 1.0f);
    }
}

TEST(TweenEase, MidpointsMatchClosedForms) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::kLinear, 0.3f, 0.3f},
        {Ease::kInQuad, 0.5f, 0.25f},
        {Ease::kOutQuad, 0.5f, 0.75f},
        {Ease::kInOutQuad, 0.25f, 0.125f},
        {Ease::kInCubic, 0.5f, 0.125f},
        {Ease::kOutCubic, 0.5f, 0.875f},
        {Ease::kInOutSine, 0.5f, 0.5f},
        {Ease::kOutSine, 1.0f / 3.0f, 0.5f},
        {Ease::kOutBounce, 0.5f, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
        {Ease::kOutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::kInBounce, 0.5f, 1.0f - 0.765625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(evaluate_ease(c.ease, c.t), c.expected, 1e-5f);
    }
    EXPECT_NEAR(evaluate_ease(Ease::kOutBounce, 0.5f), 0.765625f, 1e-6f);
}

TEST(TweenEase, BackCurvesOvershootAndReturn) {
    EXPECT_LT(evaluate_ease(Ease::kInBack, 0.2f), 0.0f);
    EXPECT_GT(evaluate_ease(Ease::kOutBack, 0.8f), 1.0f);
}

}  // namespace
