/*
 * Checks the gold formulas against values worked out by hand, for a run's distance and for time
 * spent away, and the clock arithmetic that counts that time. The cases sit on the edges:
 * truncation, caps, negative spans and values too large for 32 bits.
 */
#include "core/formula.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/clock.h"

namespace {

TEST(Formula, GoldByDist) {
    struct Case {
        float currency;
        float dist;
        int gold;
    };
    // Worked by hand: (1 + currency / 100) x d x (1 + (d - 100) x 0.0004), truncated.
    const Case cases[] = {{0, 0, 0},          {0, 50, 49},           {0, 100, 100},
                          {0, 1000, 1360},    {10, 500, 638},        {25, 2000, 4400},
                          {0, 1, 0},          {0, 99.9f, 99},        {2.5f, 1000, 1394},
                          {2.5f, 100, 102},   {7.5f, 500, 623},      {12.5f, 300, 364},
                          {122.5f, 100, 222}, {0, 3.0e6f, INT32_MAX}};
    for (const auto& c : cases) {
        EXPECT_EQ(Formula::gold_by_dist(c.currency, c.dist), c.gold) << c.currency << " " << c.dist;
    }
}

// Converting an out-of-range or NaN float to an integer is undefined in C++, so the limits have to
// apply before the cast. NaN in either argument pays 0.
TEST(Formula, RunGoldOutOfRangeSaturatesInsteadOfTurningNegative) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Formula::gold_by_dist(0, inf), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Formula::gold_by_dist(0, std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Formula::gold_by_dist(std::numeric_limits<float>::quiet_NaN(), 500), 0);
    EXPECT_EQ(Formula::gold_by_dist(inf, 500), std::numeric_limits<int32_t>::max());
}

TEST(Formula, OfflineGold) {
    const int64_t exit = 638'000'000'000'000'000;
    const auto after = [&](int64_t secs) { return exit + secs * eng::Clock::TICKS_PER_SECOND; };
    struct Case {
        int64_t secs;
        int max_gold;
        int gold;
    };
    // max_gold is the pay for a full hour, shared out by the second and truncated: 1000 x 60 /
    // 3600 = 16. At 59 seconds the share would be 9, yet nothing is paid under a minute.
    const Case cases[] = {{59, 600, 0},
                          {60, 600, 10},
                          {60, 1000, 16},
                          {1800, 600, 300},
                          {3600, 600, 600},
                          {7200, 600, 600},
                          {7200, 777, 777},
                          {-500, 600, 0},
                          {0, 600, 0},
                          // Beyond the 32-bit range of seconds: a long absence, not none.
                          {3'000'000'000, 600, 600},
                          {-3'000'000'000, 600, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Formula::offline_gold_at(after(c.secs), exit, c.max_gold), c.gold) << c.secs;
    }
}

TEST(Clock, LocalNowIsAfterTheUnixEpoch) {
    EXPECT_GT(eng::Clock::local_now_ticks(), eng::Clock::UNIX_EPOCH_TICKS);
    // The part second is dropped toward zero in both directions; rounding down would make the
    // second result -3.
    EXPECT_EQ(eng::Clock::seconds_between(0, 25'000'000), 2);
    EXPECT_EQ(eng::Clock::seconds_between(25'000'000, 0), -2);
}

}  // namespace
