// Reading the small files the game keeps in its data folder (save files, preferences) without
// trusting what stands at the path: only a regular file of bounded size is read, and opening
// never blocks (a FIFO or a device at the path cannot hang or exhaust the game).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

struct CheckedRead {
    enum class eStatus {
        kMissing,     // nothing at the path
        kRead,        // bytes_ holds the whole file
        kTooLarge,    // a regular file past the size cap: its content is not ours
        kUnreadable,  // not a regular file, or open/read failed (permissions, I/O)
    };
    eStatus status_ = eStatus::kMissing;
    std::string bytes_;
    std::string error_;  // the cause, with the system's error text, unless missing or read
};

class CheckedFile {
public:
    static CheckedRead read(const std::filesystem::path& path, size_t max_bytes);

    // Renames a damaged file to the first free "<file>.bad", ".bad1", ... ".bad999" without
    // ever replacing a file; the new path, or nothing with the reason in *error.
    static std::optional<std::filesystem::path> set_aside(const std::filesystem::path& path,
                                                          std::string* error);
};

}  // namespace eng
