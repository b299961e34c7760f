// Wall-clock date-times in the form the save data uses: local time in 100 ns ticks since
// 0001-01-01.
#pragma once

#include <cstdint>

namespace eng {

class Clock {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    // Local date-time now, in ticks.
    static int64_t local_now_ticks();
    // Seconds between two tick values, truncated toward zero.
    static int64_t seconds_between(int64_t from_ticks, int64_t to_ticks);
};

}  // namespace eng
