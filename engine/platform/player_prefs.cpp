/*
 * Keeps the preferences as one JSON object in memory, read by the first call that needs it.
 * Getters go through find and setters through put, and both reach the store by way of prefs_json,
 * which does the loading. A damaged file is renamed and the store starts empty; a file that cannot
 * be read or renamed stays where it is, and save then refuses to write. Changes only set the dirty
 * flag until save writes the whole store.
 */
#include "engine/platform/player_prefs.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/checked_file.h"
#include "engine/platform/log.h"
#include "engine/platform/run_faults.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

// loaded guards the single read, dirty marks changes since the last load or save, and writable is
// false while the file on disk must not be replaced.
struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    bool writable = true;
    Json store = Json::object();
};

PrefsState& prefs_state() {
    static PrefsState s;
    return s;
}

std::filesystem::path prefs_path() {
    return Application::persistent_data_path() / PlayerPrefs::FILE_NAME;
}

// Entries of the types the store holds; others are dropped with a warning.
Json typed_entries(const Json& parsed, const std::filesystem::path& path) {
    Json store = Json::object();
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const Json& v = it.value();
        // The integer test covers unsigned numbers too; booleans, null, arrays and nested objects
        // go to the warning.
        if (v.is_number_integer() || v.is_number_float() || v.is_string()) {
            store[it.key()] = v;
        } else {
            Log::warning(
                "Preferences: key \"{0}\" in {1} has no int, float or string value; dropped",
                it.key(), path.string());
        }
    }
    return store;
}

// A file that cannot be read, or cannot be moved out of the way, must not be replaced by a
// save: this process keeps its preferences in memory only.
void leave_in_place(const std::filesystem::path& path, const std::string& why) {
    prefs_state().writable = false;
    RunFaults::add("Preferences: " + path.string() + " " + why +
                   "; left as it is; playing without stored preferences, not saved this run");
}

// After a successful rename writable stays true, so the next save creates a new file at the path.
void set_aside(const std::filesystem::path& path, const std::string& reason) {
    std::string error;
    const auto aside = CheckedFile::set_aside(path, &error);
    if (!aside) {
        leave_in_place(path,
                       "is damaged (" + reason + ") and could not be set aside (" + error + ")");
        return;
    }
    Log::error("Preferences: {0} is damaged ({1}); kept as {2}, starting empty", path.string(),
               reason, aside->string());
}

// Gives an empty object in every case but a parsed JSON object, so prefs_json needs no error path
// of its own.
Json read_store(const std::filesystem::path& path) {
    const int removed = remove_leftover_temporaries(path);
    if (removed > 0) {
        Log::info("Preferences: removed {0} temporary file(s) of an interrupted save", removed);
    }
    CheckedRead file = CheckedFile::read(path, PlayerPrefs::MAX_FILE_BYTES);
    switch (file.status_) {
        case CheckedRead::eStatus::kMissing:
            return Json::object();
        case CheckedRead::eStatus::kUnreadable:
            leave_in_place(path, "cannot be read (" + file.error_ + ")");
            return Json::object();
        case CheckedRead::eStatus::kTooLarge:
            set_aside(path, file.error_);
            return Json::object();
        case CheckedRead::eStatus::kRead:
            break;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, tested
    // below.
    Json parsed = Json::parse(file.bytes_, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        set_aside(path, parsed.is_discarded() ? "not JSON" : "not a JSON object");
        return Json::object();
    }
    return typed_entries(parsed, path);
}

Json& prefs_json() {
    PrefsState& s = prefs_state();
    if (!s.loaded) {
        // Must come before read_store, which can clear the flag through leave_in_place; set
        // afterwards, it would let save replace a file that has to stay.
        s.writable = true;
        s.store = read_store(prefs_path());
        s.loaded = true;
        s.dirty = false;
    }
    return s.store;
}

// The pointer leads into the store, so use it before the next change: ordered_json keeps its
// entries in a vector, and an insert can move them.
const Json* find(std::string_view key) {
    const Json& st = prefs_json();
    const auto it = st.find(std::string(key));
    return it == st.end() ? nullptr : &*it;
}

void put(std::string_view key, Json value) {
    // This line comes before the flag is set because a first use loads the store here, and loading
    // resets dirty to false.
    prefs_json()[std::string(key)] = std::move(value);
    prefs_state().dirty = true;
}

}  // namespace

void PlayerPrefs::load() {
    prefs_json();
}

int PlayerPrefs::get_int(std::string_view key, int default_value) {
    const Json* v = find(key);
    if (!v || !v->is_number_integer()) return default_value;
    const auto n = v->get<int64_t>();
    // The file may hold an integer too wide for int: 3000000000 gives the default, not a truncated
    // number.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        return default_value;
    }
    return static_cast<int>(n);
}

float PlayerPrefs::get_float(std::string_view key, float default_value) {
    const Json* v = find(key);
    if (!v || !v->is_number_float()) return default_value;
    return v->get<float>();
}

std::string PlayerPrefs::get_string(std::string_view key, std::string_view default_value) {
    const Json* v = find(key);
    if (!v || !v->is_string()) return std::string(default_value);
    return v->get<std::string>();
}

void PlayerPrefs::set_int(std::string_view key, int value) {
    put(key, value);
}

void PlayerPrefs::set_float(std::string_view key, float value) {
    // JSON has no NaN or infinity; storing one would read back as a missing key.
    if (!std::isfinite(value)) {
        Log::error("Preferences: key \"{0}\" not set: {1} is not a finite number", key, value);
        return;
    }
    // Stored as a double so the file keeps a decimal point and reads back as a float.
    put(key, Json(static_cast<double>(value)));
}

void PlayerPrefs::set_string(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

// Ignores the type, so a key can exist and still read as the default through a getter of another
// type.
bool PlayerPrefs::has_key(std::string_view key) {
    return find(key) != nullptr;
}

void PlayerPrefs::delete_key(std::string_view key) {
    // erase returns 0 for a missing key, which leaves dirty as it was.
    if (prefs_json().erase(std::string(key)) > 0) prefs_state().dirty = true;
}

void PlayerPrefs::delete_all() {
    // Going through prefs_json loads the file first; otherwise a later first use would read the
    // old entries back over the empty store.
    prefs_json() = Json::object();
    prefs_state().dirty = true;
}

bool PlayerPrefs::save() {
    // This comes before the writable check because the load inside prefs_json is what decides that
    // flag.
    const std::string text = prefs_json().dump(2) + "\n";
    if (!prefs_state().writable) return false;
    std::string error;
    // On failure dirty stays true, so the changes still count as unsaved.
    if (!write_file_atomically(prefs_path(), text, &error)) {
        RunFaults::add("Preferences not saved: " + error);
        return false;
    }
    prefs_state().dirty = false;
    return true;
}

bool PlayerPrefs::dirty() {
    return prefs_state().dirty;
}

void PlayerPrefs::reset_for_tests() {
    prefs_state() = PrefsState{};
}

}  // namespace eng
