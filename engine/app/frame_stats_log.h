// Per-frame cost of a window run for measurement scripts (--set frame_stats=FILE): one line per
// presented frame with the process CPU time the frame took (all threads, so the software
// rasteriser's too), the time since the process started and the renderer's draw calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

namespace eng {

class FrameStatsLog {
public:
    // Milliseconds since the process started (from /proc on Linux), or nothing where the
    // system does not say.
    static std::optional<double> process_age_ms();

    // False, with one logged error, when the file cannot be created; the run goes on unlogged.
    bool open(const std::filesystem::path& file);
    bool is_open() const { return out_.is_open(); }
    // After a frame is presented.
    void record(int64_t frame, int draw_calls);
    void close();

private:
    std::ofstream out_;
    double last_cpu_ms_ = 0.0;
};

}  // namespace eng
