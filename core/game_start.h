// What the application does once its backend is up: the frame rate and touch mode the game is
// tuned for, the data manager (tables and both save files), the headless tools the command line
// asks for (event log, built-in player), then the boot scene, which brings up the services and
// the game scene. At the end it writes the last
// event line and the UI dump and releases what it made.
#pragma once

#include <cstdint>
#include <memory>

#include "core/event_log.h"
#include "core/session_bot.h"
#include "engine/app/command_line.h"

class GameStart {
public:
    static constexpr int FRAME_RATE = 50;                          // frames per second
    static constexpr const char* BOOT_SCENE = "logo_intro";        // it loads the game scene
    static constexpr uint64_t CASUAL_SEED_SALT = 0x6361737561ull;  // "casua": its own numbers

    explicit GameStart(eng::CommandLine command_line);
    ~GameStart();

    // False, with an error line, when the command line names a player policy that does not
    // exist.
    bool check_command_line() const;
    void run();
    // Releases what run() created, in reverse order; frames is the number of frames played.
    void shutdown(int64_t frames);

private:
    eng::CommandLine command_line_;
    EventLog event_log_;
    std::unique_ptr<SessionBot> bot_;
};
