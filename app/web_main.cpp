// The skiffrun page: the same game as the executable, run by the browser's animation frames.
// The page turns its query string into the command line (engine/app/web/pre.js); the run's
// objects live until the run ends, long after main has returned to the browser.
#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "core/game_settings.h"
#include "core/game_start.h"
#include "engine/app/app.h"
#include "engine/app/command_line.h"
#include "engine/platform/run_faults.h"

namespace {

struct WebRun {
    std::unique_ptr<GameStart> game;
    std::unique_ptr<eng::App> app;
};

void report_exit(int exit_code) {
    for (const auto& fault : eng::RunFaults::all())
        std::fprintf(stderr, "skiffrun: %s\n", fault.c_str());
    if (exit_code == eng::App::EXIT_CODE_OK && eng::RunFaults::any())
        exit_code = eng::App::EXIT_CODE_FAILURE;
    // clang-format off
    EM_ASM({ if (Module.skiffrunExited) Module.skiffrunExited($0); }, exit_code);
    // clang-format on
}

// One animation frame; the game's own time for it goes to the page's figures.
void run_frame(void* arg) {
    auto* run = static_cast<WebRun*>(arg);
    const double started = emscripten_get_now();
    const bool going_on = run->app->step();
    // clang-format off
    EM_ASM({ if (Module.skiffrunFrameTime) Module.skiffrunFrameTime($0); }, emscripten_get_now() - started);
    // clang-format on
    if (going_on) return;
    emscripten_cancel_main_loop();
    const int exit_code = run->app->stop();
    run->game->shutdown(run->app->frames_run());
    report_exit(exit_code);
    delete run;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto command_line = eng::CommandLine::parse(argc, argv, &error);
    if (!command_line) {
        std::fprintf(stderr, "skiffrun: %s\n", error.c_str());
        report_exit(eng::App::EXIT_CODE_USAGE);
        return eng::App::EXIT_CODE_USAGE;
    }
    auto* run = new WebRun{std::make_unique<GameStart>(*command_line), nullptr};
    if (!run->game->check_command_line()) {
        delete run;
        report_exit(eng::App::EXIT_CODE_USAGE);
        return eng::App::EXIT_CODE_USAGE;
    }
    run->app = std::make_unique<eng::App>(*command_line);
    run->app->set_settings_keys(&GameSettings::declare_keys);
    GameStart* game = run->game.get();
    run->app->set_game_start([game] { game->run(); });
    if (const int exit_code = run->app->start(); exit_code != eng::App::EXIT_CODE_OK) {
        delete run;
        report_exit(exit_code);
        return exit_code;
    }
    // 0 frames per second: the browser's animation frame; main returns to the browser now.
    emscripten_set_main_loop_arg(run_frame, run, 0, false);
    return eng::App::EXIT_CODE_OK;
}
