/*
 * Turns the system clock into local date-time ticks and measures the gap between two such values
 * in whole seconds.
 */
#include "engine/platform/clock.h"

#include <chrono>
#include <ctime>

namespace eng {

int64_t Clock::local_now_ticks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int64_t utc_ticks =
        duration_cast<microseconds>(now.time_since_epoch()).count() * 10 + UNIX_EPOCH_TICKS;
    // tm_gmtoff is in seconds east of UTC, so a zone at +01:00 adds 36,000,000,000 ticks.
    return utc_ticks + static_cast<int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND;
}

int64_t Clock::seconds_between(int64_t from_ticks, int64_t to_ticks) {
    return (to_ticks - from_ticks) / TICKS_PER_SECOND;
}

}  // namespace eng
