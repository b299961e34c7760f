// Replaces a file so that a crash or power loss leaves the old bytes or the new ones, never a
// mix: temporary file in the same folder, fsync, rename over the old one, fsync the folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class SaveFileWriter {
public:
    static bool write_atomically(const std::filesystem::path& path, std::string_view bytes,
                                 std::string* error);
};
