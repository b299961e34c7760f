/*
 * Keeps one listener for session state changes and passes on each state it is told of, doing
 * nothing while no listener is set.
 */
#include "core/game_state_events.h"

#include <utility>

void GameStateEvents::on_changed(Callback callback) {
    GameStateEvents::callback() = std::move(callback);
}

void GameStateEvents::notify_changed(eGameState state) {
    if (const Callback& c = callback()) c(state);
}

const char* GameStateEvents::name(eGameState state) {
    switch (state) {
        case eGameState::kError:
            return "kError";
        case eGameState::kLoading:
            return "kLoading";
        case eGameState::kReady:
            return "kReady";
        case eGameState::kStart:
            return "kStart";
        case eGameState::kPlay:
            return "kPlay";
        case eGameState::kInputEnd:
            return "kInputEnd";
        case eGameState::kResult:
            return "kResult";
        case eGameState::kResetPlay:
            return "kResetPlay";
    }
    // Reached only by a value outside the enum, since the switch covers the listed states.
    return "kError";
}

// A function-local static is built on first use, so start-up order between files does not matter.
GameStateEvents::Callback& GameStateEvents::callback() {
    static Callback c;
    return c;
}
