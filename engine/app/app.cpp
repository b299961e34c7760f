#include "engine/app/app.h"

#include <SDL.h>

#include <random>
#include <system_error>

#include "engine/app/frame.h"
#include "engine/app/headless_backend.h"
#include "engine/app/quit_signals.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/web_backend.h"
#else
#include "engine/app/window_backend.h"
#endif
#include "engine/input/input.h"
#include "engine/net/http_transfer.h"
#include "engine/platform/application.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/platform/run_faults.h"
#include "engine/platform/settings.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/scene_document_loader.h"
#include "engine/scene/lifecycle.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"

namespace eng {
namespace {

constexpr Settings::NumberRule NET_WAIT_RULE{0, 1, true};
constexpr const char* PREF_ORG = "skiffrun studio";
constexpr const char* PREF_APP = "Skiffrun";

std::optional<std::filesystem::path> default_data_dir() {
    char* raw = SDL_GetPrefPath(PREF_ORG, PREF_APP);
    if (!raw) return std::nullopt;
    std::filesystem::path path(raw);
    SDL_free(raw);
    return path;
}

}  // namespace

App::App(CommandLine command_line) : command_line_(std::move(command_line)) {}

bool App::prepare_data_dir() {
    std::filesystem::path dir;
    if (!command_line_.data_dir.empty()) {
        dir = command_line_.data_dir;
    } else if (auto pref = default_data_dir()) {
        dir = *pref;
    } else {
        Log::error("No data folder: SDL has no pref path ({0}); pass --data-dir", SDL_GetError());
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        Log::error("Data folder {0} cannot be created: {1}", dir.string(),
                   ec ? ec.message() : "not a folder");
        return false;
    }
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (ec) absolute = dir;
    std::string error;
    if (!data_folder_lock_.acquire(absolute, &error)) {
        Log::error("{0}", error);
        return false;
    }
    Application::set_persistent_data_path(absolute);
    Log::info("Data folder {0}", absolute.string());
    return true;
}

int App::load_settings() {
    Settings::clear();
    // The settings the engine reads itself: the window backend's developer aids, and the
    // headless runs' wait for the network.
    Settings::declare({"overlay", "fps", "frame_stats", "debug_colliders", "view_ids"});
    Settings::declare_number(NET_WAIT_SETTING, NET_WAIT_RULE);
    if (declare_keys_) declare_keys_();
    // A broken file is not worth stopping for: the run plays on empty settings and fails at
    // the end. A number out of range is refused now: the run would play on a value nothing can
    // work with (an ad that never ends).
    if (!command_line_.settings_file.empty()) {
        Settings::load(command_line_.settings_file,
                       [](std::string what) { RunFaults::add(std::move(what)); });
    }
    const std::vector<std::string> file_errors = Settings::number_errors();
    bool usage_error = false;
    for (const auto& [key, value] : command_line_.settings_overrides) {
        if (const auto error = Settings::number_error(key, value)) {
            Log::error("--set {0}", *error);
            usage_error = true;
        }
        Settings::set(key, value);
    }
    if (usage_error) return EXIT_CODE_USAGE;
    for (const std::string& error : file_errors) {
        Log::error("Settings file {0}: {1}", excerpt(command_line_.settings_file), error);
    }
    return file_errors.empty() ? EXIT_CODE_OK : EXIT_CODE_FAILURE;
}

void App::seed_random() {
    const uint64_t seed = command_line_.seed
                              ? *command_line_.seed
                              : (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    Random::game().reseed(seed);
    // Shakes draw from their own generator; seed it too so a run replays exactly.
    TweenManager::instance().set_seed(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
    Log::info("Random seed {0}", seed);
}

bool App::load_input_track() {
    if (command_line_.input_file.empty()) return true;
    track_ = ScriptedInput::load(command_line_.input_file);
    if (!track_) return false;
    track_->set_touch_probe(&EventSystem::touch_miss_at);
    if (track_->unusable()) {
        Log::error("Input track {0}: every line was rejected; the input was unusable",
                   excerpt(command_line_.input_file));
        return false;
    }
    return true;
}

std::unique_ptr<Backend> App::make_backend() const {
    if (command_line_.headless) {
        const auto size = command_line_.window.value_or(
            CommandLine::WindowSize{static_cast<int>(Letterbox::REFERENCE_WIDTH),
                                    static_cast<int>(Letterbox::REFERENCE_HEIGHT)});
        if (!command_line_.screenshots.empty()) {
            Log::warning("Screenshots need a window; --headless ignores them");
        }
        return std::make_unique<HeadlessBackend>(size.width, size.height);
    }
#ifdef __EMSCRIPTEN__
    return std::make_unique<WebBackend>();
#else
    return std::make_unique<WindowBackend>(command_line_.window, command_line_.screenshots);
#endif
}

int App::run() {
    if (const int exit_code = start(); exit_code != EXIT_CODE_OK) return exit_code;
    while (step()) {
    }
    return stop();
}

int App::start() {
    if (const int settings = load_settings(); settings != EXIT_CODE_OK) return settings;
    if (!prepare_data_dir()) return EXIT_CODE_FAILURE;
    // Headless frames take no real time, so an answer would only arrive within a frame count
    // that depends on the machine: waiting for it makes runs against a real server reproducible.
    wait_for_network_ =
        command_line_.headless && Settings::number(NET_WAIT_SETTING, NET_WAIT_RULE) == 1.0;
    seed_random();
    if (!load_input_track()) return EXIT_CODE_FAILURE;

    QuitSignals::install();
    backend_ = make_backend();
    std::string error;
    if (!backend_->open(&error)) {
        Log::error("Cannot start: {0}", error);
        backend_->close();
        backend_.reset();
        QuitSignals::restore();
        return EXIT_CODE_FAILURE;
    }
    if (command_line_.headless && !command_line_.frames) {
        Log::info("Headless run without --frames: it runs until the app quits");
    }
    connect_components_to_app_events();
    register_engine_components();
    SceneDocumentLoader::install();
    if (game_start_) game_start_();
    // The game has declared its keys by now.
    Settings::warn_undeclared();
    if (!command_line_.record_file.empty()) {
        recorder_ = std::make_unique<TrackRecorder>();
        if (!recorder_->open(command_line_.record_file)) recorder_.reset();
    }
    if (wait_for_network_)
        Log::info("Headless frames wait for the network ({0}=1)", NET_WAIT_SETTING);
    frames_run_ = 0;
    return EXIT_CODE_OK;
}

bool App::step() {
    const int64_t frame = frames_run_;
    if (command_line_.frames && frame >= *command_line_.frames) return false;
    if (const int signal = QuitSignals::received(); signal && !Application::quit_requested()) {
        Log::info("Signal {0} received: quitting", signal);
        Application::quit();
    }
    if (recorder_) recorder_->begin_frame(frame);
    backend_->begin_frame(frame);
    if (track_) track_->poll(frame);
    Input::begin_frame();
    // The backend's time, unless the track says what its recording ran with.
    const double seconds =
        track_ && track_->frame_seconds() ? *track_->frame_seconds() : backend_->frame_seconds();
    if (recorder_) {
        recorder_->input_taken(seconds);
        // Only a quit from outside (the window closed, a signal, a track) is input: one the
        // game asks for itself (quit dialog's Yes) comes again from the replayed input, and a
        // recorded one would stop the replay before the game's own quit ran.
        if (Application::quit_requested()) recorder_->quit(frame);
    }
    Frame::run(seconds);
    if (wait_for_network_) HttpTransfer::wait_for_transfers();
    backend_->end_frame(frame);
    frames_run_ = frame + 1;
    return !Application::quit_requested();
}

int App::stop() {
    recorder_.reset();
    Log::info("Run ended after {0} frames{1}", frames_run_,
              Application::quit_requested() ? " (quit)" : "");
    finish();
    backend_->close();
    backend_.reset();
    QuitSignals::restore();
    return EXIT_CODE_OK;
}

// What a phone does as the app goes away: tell the game, then keep its preferences.
void App::connect_components_to_app_events() {
    Application::add_focus_listener(
        [](bool focused) { Lifecycle::broadcast_application_focus(focused); });
    Application::add_quit_listener([] { Lifecycle::broadcast_application_quit(); });
}

void App::finish() {
    Application::notify_quit();
    if (PlayerPrefs::dirty()) PlayerPrefs::save();
}

}  // namespace eng
