// The --events file: one JSON object per line with the frame and what happened — every
// analytics event, every session state change, every save-file write, every HTTP request sent,
// and a last "exit" line with the player's progress. Each line is flushed as it happens; a file
// that cannot be written is a run fault (an error line and a non-zero exit).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

class EventLog {
public:
    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog();

    // Starts listening; false, with a run fault naming the file, when it cannot be created.
    bool open(const std::filesystem::path& file);
    bool is_open() const { return out_.is_open(); }

    // The closing line, with gold, best distance and levels from the player record.
    void write_exit(int64_t frame);
    // Stops listening and flushes.
    void close();

private:
    void write(nlohmann::ordered_json line);
    void fail();
    // ": " and the errno text of the failed call, or "".
    static std::string reason();

    std::filesystem::path file_;
    std::ofstream out_;
    bool failed_ = false;
};
