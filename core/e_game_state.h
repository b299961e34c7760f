// The states of one game session; every gameplay and UI component reads the current one
// through InGameMgr::inst_.
#pragma once

#include <cstdint>

enum class eGameState : int32_t {
    kError = -1,     // not started
    kLoading = 0,    // scene objects built, first frame not yet run
    kReady = 1,      // lobby, waiting for the start button
    kStart = 2,      // start pressed; lasts one frame
    kPlay = 3,       // run: accelerating, tapping the gear gauge
    kInputEnd = 4,   // all gears used: jump, flight, landing, slowing down
    kResult = 5,     // run over, result screen shown
    kResetPlay = 6,  // putting the scene back for the next run
};
