// Save files in the persistent data folder: "<folder>/<name>.bytes", each holding one text in
// the binary string container. The toolbox's SaveBinaryFile / LoadBinaryData forward here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct BinaryLoadResult {
    enum class eStatus { kMissing, kLoaded, kDamaged };
    eStatus status_ = eStatus::kMissing;
    std::string text_;   // the stored text when loaded
    std::string error_;  // why the file could not be read when damaged
};

class BinaryFile {
public:
    static constexpr const char* EXTENSION = ".bytes";
    static constexpr uintmax_t MAX_FILE_BYTES = 1 << 20;  // records are a few dozen bytes

    // "<persistent folder>/<name>.bytes"; nothing for a name that is not a plain file name.
    static std::optional<std::filesystem::path> path_of(std::string_view name);

    // Writes `text` as the whole file `name`, atomically; reports the write to SaveFileEvents.
    static bool SaveBinaryFile(std::string_view text, std::string_view name);
    // Missing when the name is empty or no file is there; damaged (with the reason) when the
    // file cannot be read or decoded.
    static BinaryLoadResult LoadBinaryData(std::string_view name);

    // Renames a damaged file to "<file>.bad" (or ".bad1", ".bad2", ... when taken) so that
    // nothing overwrites it; the new path, or nothing when the rename failed.
    static std::optional<std::filesystem::path> set_aside(std::string_view name);
};
