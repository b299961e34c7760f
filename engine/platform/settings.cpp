/*
 * Keeps string settings in one process-wide store, filled from a JSON object or key by key, and
 * checks numeric ones against ranges. Loading reads a bounded file and passes its text to
 * load_text, which replaces the values, so single overrides through set must come after it.
 * Declarations and past warnings sit beside the values and survive a load; clear drops them all.
 * number_errors tests the stored values against the declared rules, while number uses the rule its
 * caller passes.
 */
#include "engine/platform/settings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

struct SettingsStore {
    // The transparent comparator lets lookups take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> declared;
    std::map<std::string, Settings::NumberRule, std::less<>> numbers;
    // Keys already logged by warn_undeclared; they outlast a load, so a repeated key stays quiet.
    std::set<std::string, std::less<>> warned;
};

// Built on first use, so static initializers in other files can already declare keys.
SettingsStore& settings_store() {
    static SettingsStore s;
    return s;
}

void tell(const Settings::Report& report, std::string what) {
    if (report) {
        report(std::move(what));
    } else {
        // Passed as an argument, not as the format, because the text quotes names that may hold
        // braces.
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
    // The last read usually comes up short and fails, yet gcount() still counts its bytes: 20000
    // bytes arrive as 16384 and then 3616. The read after that gets nothing and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text->append(buffer, static_cast<size_t>(in.gcount()));
        // Tested after each piece, so the text outgrows the cap by at most one buffer; a file of
        // exactly the cap passes.
        if (text->size() > Settings::MAX_FILE_BYTES) {
            *why = "is larger than " + std::to_string(Settings::MAX_FILE_BYTES >> 20) + " MB";
            return false;
        }
    }
    // Reaching the end sets eofbit and failbit too, so only badbit tells a real read error.
    if (in.bad()) {
        *why = "cannot be read";
        return false;
    }
    return true;
}

// The whole text as a finite number within the rule; from_chars takes no spaces, signs before
// digits other than '-', or hex.
std::optional<double> fitting_number(std::string_view text, const Settings::NumberRule& rule) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text such as "5x"; ec covers an empty text and a value out of
    // double's range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars accepts "inf" and "nan", and NaN would slip through both range comparisons.
    if (!std::isfinite(value) || value < rule.low || value > rule.high) return std::nullopt;
    // Judged by value, not spelling: "30.0" counts as whole, "30.5" does not.
    if (rule.whole && value != std::floor(value)) return std::nullopt;
    return value;
}

std::string rule_error(std::string_view key, std::string_view value,
                       const Settings::NumberRule& rule) {
    return fmt::format("{0}={1}: not a {2}number from {3} to {4}", excerpt(key), excerpt(value),
                       rule.whole ? "whole " : "", rule.low, rule.high);
}

}  // namespace

bool Settings::load(const std::filesystem::path& file, const Report& report) {
    // Cleared before reading, so a failed read does not leave the previous file's values in place.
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
    // The last argument turns exceptions off; bad text comes back as a discarded value.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        tell(report, "Settings file " + source + " is not a JSON object; all settings stay empty");
        return false;
    }
    // A bad entry only turns the result false; the string entries around it are still stored.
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

void Settings::declare_number(std::string_view key, NumberRule rule) {
    // Declared as an ordinary key too, or warn_undeclared would report it. Declaring a number
    // again replaces its rule.
    settings_store().declared.emplace(key);
    settings_store().numbers[std::string(key)] = rule;
}

std::optional<std::string> Settings::number_error(std::string_view key, std::string_view value) {
    // An empty value is no value, as for every other setting.
    const auto it = settings_store().numbers.find(key);
    if (value.empty() || it == settings_store().numbers.end() ||
        fitting_number(value, it->second)) {
        return std::nullopt;
    }
    return rule_error(key, value, it->second);
}

std::vector<std::string> Settings::number_errors() {
    std::vector<std::string> out;
    // The map is ordered, so the errors come out sorted by key.
    for (const auto& [key, value] : settings_store().values) {
        if (auto error = number_error(key, value)) out.push_back(std::move(*error));
    }
    return out;
}

std::optional<double> Settings::number(std::string_view key, NumberRule rule) {
    const std::string text = get(key);
    if (text.empty()) return std::nullopt;
    const auto value = fitting_number(text, rule);
    // The warning names the caller's rule, which is the one tested here, not the one from
    // declare_number.
    if (!value) Log::warning("Setting {0}; its default is used", rule_error(key, text, rule));
    return value;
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
