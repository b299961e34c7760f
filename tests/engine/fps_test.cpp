#include "engine/app/fps.h"

#include <gtest/gtest.h>

namespace {

TEST(FPS, SettlesOnTheSteadyRateAndFollowsAChange) {
    eng::FPS fps;
    EXPECT_EQ(fps.label(), "0fps");
    for (int i = 0; i < 200; ++i) fps.sample(1.0f / 60.0f);
    EXPECT_EQ(fps.label(), "60fps");
    // One slow frame moves the smoothed figure a tenth of the way: 1 / (0.9/60 + 0.1/10).
    fps.sample(0.1f);
    EXPECT_EQ(fps.label(), "40fps");
    for (int i = 0; i < 200; ++i) fps.sample(0.02f);
    EXPECT_EQ(fps.label(), "50fps");
}

}  // namespace
