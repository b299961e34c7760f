// Save files in the persistent data folder: "<folder>/<name>.bytes", each holding one text in
// the binary string container. The toolbox's SaveBinaryFile / LoadBinaryData forward here.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct BinaryLoadResult {
    enum class eStatus {
        kMissing,
        kLoaded,
        kDamaged,     // read, but not a save file: safe to set aside
        kUnreadable,  // could not be read (permissions, I/O, not a regular file): leave it be
    };
    eStatus status_ = eStatus::kMissing;
    std::string text_;   // the stored text when loaded
    std::string error_;  // why the file could not be used when damaged or unreadable
};

class BinaryFile {
public:
    static constexpr const char* EXTENSION = ".bytes";
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;  // records are a few dozen bytes

    // "<persistent folder>/<name>.bytes"; nothing for a name that is not a plain file name.
    static std::optional<std::filesystem::path> path_of(std::string_view name);

    // Writes `text` as the whole file `name`, atomically; reports the write to SaveFileEvents,
    // a failure to RunFaults.
    static bool SaveBinaryFile(std::string_view text, std::string_view name);
    // Missing when the name is empty or no file is there; damaged or unreadable (with the
    // reason) otherwise when the file cannot be used.
    static BinaryLoadResult LoadBinaryData(std::string_view name,
                                           size_t max_bytes = MAX_FILE_BYTES);
};
