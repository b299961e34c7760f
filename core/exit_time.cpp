/*
 * Converts between tick counts and calendar text by way of a day number and a second within the
 * day. format() moves the day number from year 1 to the 1970 base that the civil-date helpers use,
 * and parse() moves it back. Ticks below a whole second are dropped on the way out.
 */
#include "core/exit_time.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/platform/clock.h"

namespace {

constexpr int64_t SECONDS_PER_DAY = 86'400;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t EPOCH_DAYS =
    eng::Clock::UNIX_EPOCH_TICKS / eng::Clock::TICKS_PER_SECOND / SECONDS_PER_DAY;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of that March-based year. For 1970-01-01 the year is 1969, so era is 4, yoe 369, doy 306
    // and doe 135080; 4 * 146097 + 135080 - 719468 gives day 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year, month, day;
};

Civil civil_from_days(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

bool is_leap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table, so it must be 1 to 12; parse() tests the month before it asks for
// the length.
int64_t days_in_month(int64_t y, int64_t m) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : DAYS[m - 1];
}

// Reads exactly `width` digits at `pos`.
std::optional<int64_t> digits(std::string_view text, size_t pos, size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    int64_t value = 0;
    const char* first = text.data() + pos;
    const auto [end, ec] = std::from_chars(first, first + width, value);
    if (ec != std::errc() || end != first + width) return std::nullopt;
    return value;
}

}  // namespace

std::string ExitTime::format(int64_t local_ticks) {
    const int64_t seconds = local_ticks / eng::Clock::TICKS_PER_SECOND;
    const int64_t days = seconds / SECONDS_PER_DAY;
    const int64_t in_day = seconds % SECONDS_PER_DAY;
    const Civil c = civil_from_days(days - EPOCH_DAYS);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, in_day / 3600,
                       in_day / 60 % 60, in_day % 60);
}

std::optional<int64_t> ExitTime::parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    const auto second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > days_in_month(*year, *month) ||
        *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    const int64_t days = days_from_civil(*year, *month, *day) + EPOCH_DAYS;
    const int64_t seconds = days * SECONDS_PER_DAY + *hour * 3600 + *minute * 60 + *second;
    return seconds * eng::Clock::TICKS_PER_SECOND;
}
