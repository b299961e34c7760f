// One headless session of the real binary on a test's folder: an optional input track (moved
// past the boot), settings, the built-in player, a seed, and what the run left behind: its exit,
// its log, its event lines and its UI dump. Also the track that signs the player in the way a
// person does (the settings dialog's achievements button) and a search of every output of a run for
// anything shaped like an access token.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot_frames.h"
#include "child_process.h"
#include "json_lines.h"
#include "platform/temp_folder.h"

struct GameRun {
    using Json = nlohmann::ordered_json;

    RunResult run;
    std::vector<Json> events;
    std::vector<Json> ui;
    std::filesystem::path folder;  // the run's own files: data folder, events, UI dump, track

    std::vector<Json> named(const std::string& name) const {
        std::vector<Json> out;
        for (const Json& e : events) {
            if (e["event"] == name) out.push_back(e);
        }
        return out;
    }
    int count(const std::string& name) const { return static_cast<int>(named(name).size()); }
    // The session states in the order it entered them.
    std::vector<std::string> states() const {
        std::vector<std::string> out;
        for (const Json& e : named("state")) out.push_back(e["state"]);
        return out;
    }
    // Landings graded "Balance" among the events from..to-1.
    int balanced_landings(size_t from = 0, size_t to = SIZE_MAX) const {
        int n = 0;
        for (size_t i = from; i < to && i < events.size(); ++i) {
            const Json& e = events[i];
            n += e["event"] == "Game_Landing" && e["params"]["LandingGrade"] == "Balance";
        }
        return n;
    }
    // The last line: gold, best distance and levels at exit.
    const Json& exit() const { return events.back(); }
    // The position of the first event of that name, or -1.
    int first(const std::string& name) const {
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i]["event"] == name) return static_cast<int>(i);
        }
        return -1;
    }
    bool shown(const std::string& path) const {
        for (const Json& l : ui) {
            if (l["path"] == path) return true;
        }
        return false;
    }
    // Every byte the run wrote: its log, its event lines and each file of its folder.
    std::vector<std::pair<std::string, std::string>> outputs() const {
        std::vector<std::pair<std::string, std::string>> out = {{"stderr", run.err},
                                                                {"stdout", run.out}};
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            if (e.is_regular_file())
                out.emplace_back(e.path().string(), TempFolder::read(e.path()));
        }
        return out;
    }
    float best_dist() const { return exit()["best_dist"].get<float>(); }

    // frames: of the whole run, boot included; the track's frames count from the game scene's
    // first frame. settings: KEY=VALUE each. A folder played again keeps its data folder.
    static GameRun play(const TempFolder& dir, int frames, const std::vector<std::string>& track,
                        const std::vector<std::string>& settings, const std::string& bot,
                        int seed = 11) {
        GameRun r;
        r.folder = dir.path();
        const auto events = dir / "events.jsonl";
        const auto ui = dir / "ui.jsonl";
        // An earlier run's lines must not stand in for lines this one failed to write.
        std::filesystem::remove(events);
        std::filesystem::remove(ui);
        std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         std::to_string(frames),
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--events",
                                         events.string(),
                                         "--dump-ui",
                                         ui.string(),
                                         "--seed",
                                         std::to_string(seed)};
        if (!bot.empty()) args.insert(args.end(), {"--bot", bot});
        // Frames wait for answers in flight, so a run against a local server plays the same on
        // any machine.
        args.insert(args.end(), {"--set", "net_wait=1"});
        if (!track.empty()) {
            std::string lines;
            for (const std::string& l : after_boot(track)) lines += l + "\n";
            args.insert(args.end(), {"--input", dir.write("track.jsonl", lines).string()});
        }
        for (const std::string& s : settings) args.insert(args.end(), {"--set", s});
        r.run = run_skiffrun(args);
        r.events = read_json_lines(events);
        r.ui = read_json_lines(ui);
        return r;
    }
};

// Opens the settings dialog in the lobby and presses its achievements button, which signs a
// player without a member id in; then closes the dialog, before the built-in player's first
// start.
inline std::vector<std::string> sign_in_track() {
    return {R"({"frame":2,"click":"Canvas/Lobby/btn_setting"})",
            R"({"frame":12,"click":"Canvas/Setting/panel/android_group/btn_achievements"})",
            R"({"frame":14,"click":"Canvas/Setting/panel/btn_close"})"};
}

// The longest run of lower-case hexadecimal digits in the bytes: a fresh access token is 48.
inline size_t longest_hex_run(const std::string& bytes) {
    size_t best = 0;
    size_t run = 0;
    for (const char c : bytes) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        run = hex ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}
