// Deployment settings without built-in values (server URL, hosts, ids, keys): a JSON object of
// string values given with --settings, plus --set overrides. Every unset key reads "".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class Settings {
public:
    // Replaces all settings with the file's. A missing or malformed file is an error line and
    // leaves every setting empty; a key with a non-string value is an error line and skipped.
    static bool load(const std::filesystem::path& file);
    static bool load_text(std::string_view text, std::string_view source_name);

    static std::string get(std::string_view key);
    static void set(std::string_view key, std::string_view value);
    static void clear();
};

}  // namespace eng
