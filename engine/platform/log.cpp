/*
 * Sends each line either to a replaceable sink or to a coloured stderr logger, both held in one
 * state object created on first use.
 */
#include "engine/platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace eng {
namespace {

struct LogState {
    Log::Sink sink;
    LogLevel min_level = LogLevel::kInfo;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_st("skiffrun");
};

LogState& log_state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    LogState& s = log_state();
    // A sink gets lines of every level, because min_level is checked only after it.
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    if (level < s.min_level) return;
    switch (level) {
        case LogLevel::kInfo:
            // The line is passed as an argument, not as the format, so braces in it print as they
            // are.
            s.logger->info("{}", line);
            break;
        case LogLevel::kWarning:
            s.logger->warn("{}", line);
            break;
        case LogLevel::kError:
            s.logger->error("{}", line);
            break;
    }
}

void Log::set_sink(Sink sink) {
    log_state().sink = std::move(sink);
}

void Log::set_min_level(LogLevel level) {
    log_state().min_level = level;
}

}  // namespace eng
