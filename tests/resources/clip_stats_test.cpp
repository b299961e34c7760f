#include "resources/clip_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr uint32_t RATE = 44100;

// A 440 Hz sine of `frames` samples at `amplitude` of full scale, optionally hard-limited.
std::vector<int16_t> sine(size_t frames, double amplitude) {
    std::vector<int16_t> x(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * std::numbers::pi * 440.0 * i / RATE);
        x[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return x;
}

// Half a second holds exactly 220 cycles of 440 Hz; 25 samples more cuts a cycle short.
constexpr size_t WHOLE_CYCLES = RATE / 2;
constexpr size_t CUT_CYCLE = RATE / 2 + 25;

TEST(ClipStats, SeamRatioSeparatesJoiningFromClickingLoops) {
    // Prediction errors of a clean join sit at the level of the rounding noise, a few units.
    EXPECT_LT(ClipStats::of(sine(WHOLE_CYCLES, 0.7), RATE).seam_ratio, 4.0);
    EXPECT_GT(ClipStats::of(sine(CUT_CYCLE, 0.7), RATE).seam_ratio, 20.0);
}

TEST(ClipStats, EdgeLevelShowsALoopThatFadesAtItsEnds) {
    std::vector<int16_t> faded = sine(WHOLE_CYCLES, 0.7);
    const size_t fade = RATE / 20;
    for (size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / fade;
        faded[i] = static_cast<int16_t>(faded[i] * g);
        faded[faded.size() - 1 - i] = static_cast<int16_t>(faded[faded.size() - 1 - i] * g);
    }
    const ClipStats s = ClipStats::of(faded, RATE);
    EXPECT_LT(s.edge_level, 0.3);
    EXPECT_NEAR(ClipStats::of(sine(WHOLE_CYCLES, 0.7), RATE).edge_level, 1.0, 0.05);
}

TEST(ClipStats, LevelsAndClipping) {
    const ClipStats clean = ClipStats::of(sine(WHOLE_CYCLES, 0.5), RATE);
    EXPECT_NEAR(clean.peak_dbfs, -6.02, 0.01);
    EXPECT_NEAR(clean.rms_dbfs, -9.03, 0.01);
    EXPECT_EQ(clean.clipped, 0);
    EXPECT_EQ(clean.head, 0);

    const ClipStats hot = ClipStats::of(sine(WHOLE_CYCLES, 1.5), RATE);
    EXPECT_NEAR(hot.peak_dbfs, 0.0, 1e-9);
    EXPECT_GT(hot.clipped, 100);
}

TEST(ClipStats, SilenceAndEmptyClipsDoNotDivideByZero) {
    const ClipStats silent = ClipStats::of(std::vector<int16_t>(1000, 0), RATE);
    EXPECT_EQ(silent.seam_ratio, 0.0);
    EXPECT_EQ(silent.edge_level, 0.0);
    EXPECT_TRUE(std::isinf(silent.peak_dbfs));
    EXPECT_EQ(ClipStats::of({}, RATE).clipped, 0);
}

}  // namespace
