// Packaged content on disk: resource paths ("Json/JSONboat_list") mapped to files under resources/.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class ResourceFiles {
public:
    // The folder that holds the packaged content: $SKIFFRUN_RESOURCES, else the build's default.
    static std::filesystem::path root();
    static void set_root(std::filesystem::path root);

    // The file behind a resource path: tries the path itself, then with the known extensions.
    // Nothing for a path that leaves the resource folder or names no file.
    static std::optional<std::filesystem::path> find(std::string_view resource_path);

    // The whole text of a text resource, or nothing (with one error line) when it is missing.
    static std::optional<std::string> read_text(std::string_view resource_path);
};

}  // namespace eng
