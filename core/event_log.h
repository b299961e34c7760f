// The --events file: one JSON object per line with the frame and what happened — every
// analytics event, every session state change, every save-file write, and a last "exit" line
// with the player's progress. Lines are written as they happen and flushed at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

class EventLog {
public:
    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog();

    // Starts listening; false, with an error line naming the file, when it cannot be created.
    bool open(const std::filesystem::path& file);
    bool is_open() const { return out_.is_open(); }

    // The closing line, with gold, best distance and levels from the player record.
    void write_exit(int64_t frame);
    // Stops listening and flushes.
    void close();

private:
    void write(nlohmann::ordered_json line);

    std::ofstream out_;
};
