/*
 * Writes one text line per recorded frame, with the CPU time taken from getrusage and the process
 * age from /proc. open() takes the first CPU reading, and each record() logs the difference from
 * the reading before it.
 */
#include "engine/app/frame_stats_log.h"

#include <sys/resource.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "engine/platform/log.h"

namespace eng {
namespace {

constexpr int PROC_STAT_START_FIELD = 22;  // starttime, clock ticks after boot

double process_cpu_ms() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    // User plus kernel time, summed over the threads of the process.
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

std::optional<double> FrameStatsLog::process_age_ms() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // The command name may hold spaces; the fields after it are counted from its ')'.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // Skips the ')' and the space after it, so the first word read is field 3, which is why the
    // loop starts at 3.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= PROC_STAT_START_FIELD && fields >> field; ++i) {
        if (i != PROC_STAT_START_FIELD) continue;
        timespec now{};
        const long ticks = sysconf(_SC_CLK_TCK);
        // The start time counts from boot, so it is compared with the boot clock and not with wall
        // time.
        if (ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
        // Ticks to milliseconds: a field of 500 at 100 ticks per second is 5000 ms after boot.
        const double start_ms = std::stod(field) * 1000.0 / static_cast<double>(ticks);
        const double now_ms =
            static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
        return now_ms - start_ms;
    }
    return std::nullopt;
}

bool FrameStatsLog::open(const std::filesystem::path& file) {
    out_.open(file, std::ios::out | std::ios::trunc);
    if (!out_.is_open()) {
        Log::error("Frame stats file {0} cannot be created; frames are not logged", file.string());
        return false;
    }
    out_ << "frame cpu_ms age_ms draw_calls\n";
    // Without this baseline the first line would also count the CPU time spent before the log was
    // opened.
    last_cpu_ms_ = process_cpu_ms();
    return true;
}

void FrameStatsLog::record(int64_t frame, int draw_calls) {
    if (!out_.is_open()) return;
    const double cpu = process_cpu_ms();
    // An age of -1 in the file means that the system did not tell.
    const double age = process_age_ms().value_or(-1.0);
    out_ << frame << ' ' << cpu - last_cpu_ms_ << ' ' << age << ' ' << draw_calls << '\n';
    last_cpu_ms_ = cpu;
}

void FrameStatsLog::close() {
    if (out_.is_open()) out_.close();
}

}  // namespace eng
