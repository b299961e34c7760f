#include "core/formula.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/clock.h"

namespace {

TEST(Formula, GoldByDist) {
    struct Case {
        int currency;
        float dist;
        int gold;
    };
    const Case cases[] = {{0, 0, 0},      {0, 50, 49},      {0, 100, 100}, {0, 1000, 1360},
                          {10, 500, 638}, {25, 2000, 4400}, {0, 1, 0},     {0, 99.9f, 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(Formula::gold_by_dist(c.currency, c.dist), c.gold) << c.currency << " " << c.dist;
    }
    EXPECT_EQ(Formula::gold_by_dist(0, std::numeric_limits<float>::infinity()),
              std::numeric_limits<int32_t>::min());
}

TEST(Formula, OfflineGold) {
    const int64_t exit = 638'000'000'000'000'000;
    const auto after = [&](int64_t secs) { return exit + secs * eng::Clock::TICKS_PER_SECOND; };
    struct Case {
        int64_t secs;
        int max_gold;
        int gold;
    };
    const Case cases[] = {{59, 600, 0},     {60, 600, 10},    {60, 1000, 16},
                          {1800, 600, 300}, {3600, 600, 600}, {7200, 600, 600},
                          {7200, 777, 777}, {-500, 600, 0},   {0, 600, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Formula::offline_gold_at(after(c.secs), exit, c.max_gold), c.gold) << c.secs;
    }
}

TEST(Clock, LocalNowIsAfterTheUnixEpoch) {
    EXPECT_GT(eng::Clock::local_now_ticks(), eng::Clock::UNIX_EPOCH_TICKS);
    EXPECT_EQ(eng::Clock::seconds_between(0, 25'000'000), 2);
    EXPECT_EQ(eng::Clock::seconds_between(25'000'000, 0), -2);
}

}  // namespace
