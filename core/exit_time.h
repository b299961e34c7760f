// The text form of the "exit_time" preference: local wall-clock time to whole seconds,
// "yyyy-MM-dd HH:mm:ss", read back to the same second. Times are local 100 ns ticks since
// 0001-01-01, the form the offline-gold formula takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ExitTime {
public:
    static std::string format(int64_t local_ticks);
    // Nothing for a text that is not a valid date and time in the form above.
    static std::optional<int64_t> parse(std::string_view text);
};
