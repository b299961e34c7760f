#include "engine/platform/settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

struct SettingsStore {
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> declared;
    std::set<std::string, std::less<>> warned;
};

SettingsStore& settings_store() {
    static SettingsStore s;
    return s;
}

void tell(const Settings::Report& report, std::string what) {
    if (report) {
        report(std::move(what));
    } else {
        Log::error("{0}", what);
    }
}

// Reads in pieces up to the cap: a pipe or /dev/zero has no size to check first.
bool read_capped(const std::filesystem::path& file, std::string* text, std::string* why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *why = "cannot be read";
        return false;
    }
    char buffer[1 << 14];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text->append(buffer, static_cast<size_t>(in.gcount()));
        if (text->size() > Settings::MAX_FILE_BYTES) {
            *why = "is larger than " + std::to_string(Settings::MAX_FILE_BYTES >> 20) + " MB";
            return false;
        }
    }
    if (in.bad()) {
        *why = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace

bool Settings::load(const std::filesystem::path& file, const Report& report) {
    settings_store().values.clear();
    std::string text;
    std::string why;
    if (!read_capped(file, &text, &why)) {
        tell(report,
             "Settings file " + excerpt(file.string()) + " " + why + "; all settings stay empty");
        return false;
    }
    return load_text(text, file.string(), report);
}

bool Settings::load_text(std::string_view text, std::string_view source_name,
                         const Report& report) {
    settings_store().values.clear();
    const std::string source = excerpt(source_name);
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        tell(report, "Settings file " + source + " is not a JSON object; all settings stay empty");
        return false;
    }
    bool clean = true;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it.value().is_string()) {
            tell(report, "Settings file " + source + ": \"" + excerpt(it.key()) +
                             "\" is not a string; left empty");
            clean = false;
            continue;
        }
        settings_store().values[it.key()] = it.value().get<std::string>();
    }
    return clean;
}

std::string Settings::get(std::string_view key) {
    const auto it = settings_store().values.find(key);
    return it == settings_store().values.end() ? std::string() : it->second;
}

void Settings::set(std::string_view key, std::string_view value) {
    settings_store().values[std::string(key)] = std::string(value);
}

void Settings::declare(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) settings_store().declared.emplace(key);
}

void Settings::warn_undeclared() {
    for (const auto& [key, value] : settings_store().values) {
        if (settings_store().declared.contains(key) || settings_store().warned.contains(key))
            continue;
        settings_store().warned.insert(key);
        Log::warning("Setting \"{0}\" is not a known key; nothing reads it", excerpt(key));
    }
}

void Settings::clear() {
    settings_store() = SettingsStore{};
}

}  // namespace eng
