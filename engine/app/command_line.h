// The skiffrun command line. Options take their value as the next word or after "=".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct CommandLine {
    struct Screenshot {
        int64_t frame = 0;  // frames count from 0
        std::string file;
    };
    struct WindowSize {
        int width = 0;   // pixels
        int height = 0;  // pixels
    };

    bool headless = false;
    std::optional<int64_t> frames;  // frames to run; without it a run lasts until quit
    std::string data_dir;           // empty: SDL's pref path
    std::string settings_file;
    std::optional<uint64_t> seed;  // none: a fresh seed, logged so the run can be replayed
    std::string input_file;
    std::string events_file;
    std::string dump_ui_file;
    std::string record_file;  // the session's input, as a track --input replays
    std::vector<Screenshot> screenshots;
    std::optional<WindowSize> window;
    std::string bot;
    std::vector<std::pair<std::string, std::string>> settings_overrides;  // --set key=value
    bool help = false;

    // Nothing, with the reason in *error, for an unknown option, a missing or bad value or a
    // stray word.
    static std::optional<CommandLine> parse(int argc, const char* const* argv, std::string* error);
    static std::string usage();
};

}  // namespace eng
