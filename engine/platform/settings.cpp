#include "engine/platform/settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/platform/log.h"

namespace eng {
namespace {

std::map<std::string, std::string, std::less<>>& values() {
    static std::map<std::string, std::string, std::less<>> v;
    return v;
}

}  // namespace

bool Settings::load(const std::filesystem::path& file) {
    clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Settings file {0} cannot be read; all settings stay empty", file.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return load_text(text.str(), file.string());
}

bool Settings::load_text(std::string_view text, std::string_view source_name) {
    clear();
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::error("Settings file {0} is not a JSON object; all settings stay empty", source_name);
        return false;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it.value().is_string()) {
            Log::error("Settings file {0}: \"{1}\" is not a string; left empty", source_name,
                       it.key());
            continue;
        }
        values()[it.key()] = it.value().get<std::string>();
    }
    return true;
}

std::string Settings::get(std::string_view key) {
    const auto it = values().find(key);
    return it == values().end() ? std::string() : it->second;
}

void Settings::set(std::string_view key, std::string_view value) {
    values()[std::string(key)] = std::string(value);
}

void Settings::clear() {
    values().clear();
}

}  // namespace eng
