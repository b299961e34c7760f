// Hook for whoever records what the game did (the --events log): told after every change of the
// session state, with the state just stored.
#pragma once

#include <functional>

#include "core/e_game_state.h"

class GameStateEvents {
public:
    using Callback = std::function<void(eGameState state)>;

    // Replaces the listener; an empty function removes it.
    static void on_changed(Callback callback);
    static void notify_changed(eGameState state);

    // The state's name as the code spells it ("kPlay").
    static const char* name(eGameState state);

private:
    static Callback& callback();
};
