// The skiffrun executable: all logic lives in the engine and game libraries.
#include <cstdio>

#include "core/game_settings.h"
#include "core/game_start.h"
#include "engine/app/app.h"
#include "engine/app/command_line.h"
#include "engine/platform/run_faults.h"

int main(int argc, char** argv) {
    std::string error;
    const auto command_line = eng::CommandLine::parse(argc, argv, &error);
    if (!command_line) {
        std::fprintf(stderr, "skiffrun: %s\n%s", error.c_str(), eng::CommandLine::usage().c_str());
        return eng::App::EXIT_CODE_USAGE;
    }
    if (command_line->help) {
        std::fputs(eng::CommandLine::usage().c_str(), stdout);
        return eng::App::EXIT_CODE_OK;
    }
    GameStart game(*command_line);
    if (!game.check_command_line()) return eng::App::EXIT_CODE_USAGE;
    eng::App app(*command_line);
    app.set_settings_keys(&GameSettings::declare_keys);
    app.set_game_start([&game] { game.run(); });
    const int exit_code = app.run();
    game.shutdown(app.frames_run());
    if (exit_code != eng::App::EXIT_CODE_OK) return exit_code;
    // The run went on past what it could not do; say so once more, all together, at the end.
    for (const auto& fault : eng::RunFaults::all())
        std::fprintf(stderr, "skiffrun: %s\n", fault.c_str());
    return eng::RunFaults::any() ? eng::App::EXIT_CODE_FAILURE : eng::App::EXIT_CODE_OK;
}
