// The "exit_time" text: written to the second, read back to the same second, and anything that
// is not such a time reads as none.
#include <gtest/gtest.h>

#include "core/exit_time.h"
#include "engine/platform/clock.h"

namespace {

constexpr int64_t S = eng::Clock::TICKS_PER_SECOND;

TEST(ExitTime, WritesDateThenTimeAndReadsBackToTheSecond) {
    const struct {
        int64_t ticks;
        const char* text;
    } cases[] = {
        {eng::Clock::UNIX_EPOCH_TICKS, "1970-01-01 00:00:00"},
        // 2024 is a leap year: the day after 28 February is the 29th.
        {eng::Clock::UNIX_EPOCH_TICKS + 1'709'164'799 * S, "2024-02-28 23:59:59"},
        {eng::Clock::UNIX_EPOCH_TICKS + 1'709'164'800 * S, "2024-02-29 00:00:00"},
        {0, "0001-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExitTime::format(c.ticks), c.text);
        EXPECT_EQ(ExitTime::parse(c.text), c.ticks) << c.text;
    }
    // Fractions of a second are dropped, so the text reads back to the whole second.
    const int64_t now = eng::Clock::local_now_ticks();
    EXPECT_EQ(ExitTime::parse(ExitTime::format(now)), now / S * S);
}

TEST(ExitTime, TextsThatAreNotATimeReadAsNone) {
    for (const char* text :
         {"", "garbage", "2024-02-30 10:00:00", "2023-02-29 10:00:00", "2024-13-01 10:00:00",
          "2024-01-01 24:00:00", "2024-01-01 10:60:00", "2024-01-01T10:00:00", "2024-01-01 10:00:0",
          "2024-01-01 10:00:00Z", "0000-01-01 00:00:00", "+024-01-01 10:00:00"}) {
        EXPECT_FALSE(ExitTime::parse(text).has_value()) << text;
    }
}

}  // namespace
