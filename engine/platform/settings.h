// Deployment settings without built-in values (server URL, hosts, ids, keys): a JSON object of
// string values given with --settings, plus --set overrides. Every unset key reads "".
// The parts of the program that read settings declare their keys; a key that was given but
// that nobody declared (a typo, a retired key) is warned about once. A key that holds a number
// is declared with its range, so a value outside it is refused at start, by name, before
// anything reads it.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Settings {
public:
    static constexpr size_t MAX_FILE_BYTES = size_t{1} << 20;  // bytes of a settings file

    // Where problems with a settings file go; the default writes an error line.
    using Report = std::function<void(std::string)>;

    // Replaces all settings with the file's. A missing, oversized or malformed file is
    // reported and leaves every setting empty; a key with a non-string value is reported and
    // skipped. False when anything was reported.
    static bool load(const std::filesystem::path& file, const Report& report = {});
    static bool load_text(std::string_view text, std::string_view source_name,
                          const Report& report = {});

    static std::string get(std::string_view key);
    static void set(std::string_view key, std::string_view value);

    // What a numeric setting may hold: a finite number from low to high, a whole one if asked.
    struct NumberRule {
        double low;
        double high;
        bool whole = false;
    };

    // Keys some part of the program reads.
    static void declare(std::initializer_list<std::string_view> keys);
    static void declare_number(std::string_view key, NumberRule rule);
    // Why the value does not fit the key's declared rule ("ad_seconds=0: not a number from
    // 0.01 to 3600"); nothing when it fits, is empty (unset) or the key holds no number.
    static std::optional<std::string> number_error(std::string_view key, std::string_view value);
    // number_error for every value given.
    static std::vector<std::string> number_errors();
    // The key's value under the rule; nothing when unset, and nothing with a warning when it
    // does not fit (a run has refused such a value at start; this guards direct callers).
    static std::optional<double> number(std::string_view key, NumberRule rule);
    // One warning for each given key that was not declared and not warned about before.
    static void warn_undeclared();

    // Drops values, declarations and warnings.
    static void clear();
};

}  // namespace eng
