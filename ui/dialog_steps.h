// What the game scene's small dialogs share: the button click, the back-key registration and
// the opening bounce.
#pragma once

class UIMenuSequence;

namespace eng {
class Component;
}

class DialogSteps {
public:
    static constexpr const char* CLICK_SOUND = "Sound/Button_click";
    static constexpr float CLICK_VOLUME = 0.6f;

    // The click at the camera; skipped without a sound manager.
    static void play_click();
    // Makes the menu the hub's back-key target; skipped where there is no hub.
    static void register_menu(UIMenuSequence& menu);
    // Shows the dialog's object and starts its bounce-in on real time.
    static void open(eng::Component& dialog);
    // Registers the menu and opens its dialog, unless the dialog is up already: a second
    // opening must not restart the bounce and hold its buttons back. True when it opened.
    static bool show(UIMenuSequence& menu, eng::Component& dialog);
    static void close(eng::Component& dialog);
    static bool is_shown(const eng::Component& dialog);
    // False while the opening bounce still runs: closing waits for it.
    static bool is_tween_done(const eng::Component& dialog);
};
