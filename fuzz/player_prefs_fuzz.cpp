// Any bytes as the preferences file: the store loads them or sets the file aside, the game's
// keys read as their types, and a save writes a file that loads back to the same store.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/run_faults.h"
#include "fuzz_support.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        fuzz::quiet_log();
        // Memory-backed when there is one: every input is written and flushed twice.
        const std::filesystem::path shm = "/dev/shm";
        auto p =
            (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
            ("skiffrun-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        eng::Application::set_persistent_data_path(p);
        return p;
    }();
    return path;
}

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = folder();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / eng::PlayerPrefs::FILE_NAME;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::PlayerPrefs::reset_for_tests();
    for (const char* key : {"exit_time", "HLYPOLICY", "MC_0", ""}) {
        eng::PlayerPrefs::get_int(key);
        eng::PlayerPrefs::get_float(key);
        eng::PlayerPrefs::get_string(key);
        eng::PlayerPrefs::has_key(key);
    }
    eng::PlayerPrefs::set_int("fuzz_saved", 1);
    fuzz::require(eng::PlayerPrefs::save());
    const std::string saved = read_all(file);
    eng::PlayerPrefs::reset_for_tests();
    fuzz::require(eng::PlayerPrefs::get_int("fuzz_saved") == 1);
    fuzz::require(eng::PlayerPrefs::save() && read_all(file) == saved);
    eng::RunFaults::clear();
    return 0;
}
