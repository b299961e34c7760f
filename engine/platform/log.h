// Debug log: composite-format lines ("Offline - Last:{0} Gold:{1}") at info, warning or error.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { kInfo, kWarning, kError };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... Args>
    static void info(std::string_view format, Args&&... args) {
        write(LogLevel::kInfo, compose(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void warning(std::string_view format, Args&&... args) {
        write(LogLevel::kWarning, compose(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void error(std::string_view format, Args&&... args) {
        write(LogLevel::kError, compose(format, std::forward<Args>(args)...));
    }

    // Formats "{0}"-style texts; a broken format is logged as it stands rather than thrown.
    template <class... Args>
    static std::string compose(std::string_view format, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(format);
        } else {
            try {
                return fmt::vformat(format, fmt::make_format_args(args...));
            } catch (const fmt::format_error&) {
                return std::string(format);
            }
        }
    }

    static void write(LogLevel level, std::string_view line);

    // Replaces the output (tests capture lines); an empty sink restores the default.
    static void set_sink(Sink sink);
    // Lowest level written to the default output.
    static void set_min_level(LogLevel level);
};

}  // namespace eng
