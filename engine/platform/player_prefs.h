// Persistent key-value preferences (ints, floats, strings) in "prefs.json" of the persistent
// data folder. Loaded on first use; save() writes the whole store atomically.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;  // a handful of keys

    // Reads the store now unless it was read already; otherwise the first use reads it.
    static void load();

    // A key stored with another type reads as the default.
    static int get_int(std::string_view key, int default_value = 0);
    static float get_float(std::string_view key, float default_value = 0.0f);
    static std::string get_string(std::string_view key, std::string_view default_value = "");

    static void set_int(std::string_view key, int value);
    static void set_float(std::string_view key, float value);
    static void set_string(std::string_view key, std::string_view value);

    static bool has_key(std::string_view key);
    static void delete_key(std::string_view key);
    static void delete_all();

    // Writes the store to disk; false when it could not be written (reported to RunFaults) or
    // when the file found at start could not be read and was left in place.
    static bool save();
    // True when there are changes not yet saved.
    static bool dirty();

    // Forgets the loaded store; the next use loads again from the current data folder.
    static void reset_for_tests();
};

}  // namespace eng
