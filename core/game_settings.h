// The deployment settings the game reads (see Settings). A key read anywhere in the game is
// listed here, so a key given on the command line or in the settings file that nothing reads
// is warned about.
#pragma once

class GameSettings {
public:
    static void declare_keys();
};
