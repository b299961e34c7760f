// One run of the game: data folder, settings, random seed, backend, the frame loop, exit code.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/app/backend.h"
#include "engine/app/command_line.h"
#include "engine/input/scripted_input.h"
#include "engine/input/track_recorder.h"
#include "engine/platform/data_folder_lock.h"

namespace eng {

class App {
public:
    static constexpr int EXIT_CODE_OK = 0;
    // could not start: data folder, display, input track, a settings file's value
    static constexpr int EXIT_CODE_FAILURE = 1;
    static constexpr int EXIT_CODE_USAGE = 2;  // bad command line, a --set value among it
    // 1: each headless frame with a transfer in flight waits for it in real time, up to the
    // transfer's own time-out.
    static constexpr const char* NET_WAIT_SETTING = "net_wait";

    explicit App(CommandLine command_line);

    // The game's entry point, called once the backend is up, before the first frame.
    void set_game_start(std::function<void()> start) { game_start_ = std::move(start); }
    // Declares the game's settings keys (Settings::declare, declare_number) before the settings
    // are read, so a numeric value out of range stops the run before it starts.
    void set_settings_keys(std::function<void()> declare) { declare_keys_ = std::move(declare); }
    const CommandLine& command_line() const { return command_line_; }

    // Runs until --frames frames have run or the app quits; returns the exit code.
    int run();
    // The same run in pieces, for a host that owns the loop (the browser's animation frames):
    // start() returns the exit code of a run that could not start; step() runs one frame and
    // is false once the run is over; stop() then ends the run and returns its exit code.
    int start();
    bool step();
    int stop();
    // Frames completed by the last run.
    int64_t frames_run() const { return frames_run_; }

private:
    bool prepare_data_dir();
    // An exit code: a --set value out of its range is a bad command line, a settings file's a
    // failure.
    int load_settings();
    void seed_random();
    bool load_input_track();
    std::unique_ptr<Backend> make_backend() const;
    // Focus changes and quit reach every live component.
    void connect_components_to_app_events();
    void finish();

    CommandLine command_line_;
    std::function<void()> game_start_;
    std::function<void()> declare_keys_;
    std::optional<ScriptedInput> track_;
    std::unique_ptr<TrackRecorder> recorder_;
    std::unique_ptr<Backend> backend_;
    int64_t frames_run_ = 0;
    bool wait_for_network_ = false;
    DataFolderLock data_folder_lock_;
};

}  // namespace eng
