// One engine frame in its fixed order. Backends call Frame::run once per frame; subsystems
// that live outside the scene (physics, tweens, rendering, the debug overlay) hook into a stage.
#pragma once

#include <functional>

namespace eng {

enum class FrameStage {
    kInput,       // input already polled by the backend; scripted events applied here
    kPhysics,     // fixed 0.02 s steps, trigger and collision reactions right after each
    kUpdate,      // update of every enabled component
    kRoutines,    // resumed step routines
    kTweens,      // tweens and sequences
    kLateUpdate,  // late_update of every enabled component
    kRender,      // drawing (window backend only)
    kGui,         // immediate-mode GUI, on_gui
    kDestroy,     // deferred destroys
    kCount
};

class Frame {
public:
    using Hook = std::function<void()>;

    // Adds a hook to a stage and returns its id (above 0); hooks of one stage run in the order
    // they were added. Contract: a stage before kCount (release builds add nothing, return 0).
    static int add_hook(FrameStage stage, Hook hook);
    static void remove_hook(int id);

    // Runs one frame that took real_dt seconds of wall time (headless: always 0.02):
    // time -> input hooks -> one physics stage per 0.02 s of game time -> component updates
    // (start first where due) -> routines -> tweens -> late updates -> render -> on_gui ->
    // deferred destroys and scene unloads. In each stage the components go first, then the hooks.
    // Contract: not called from inside a frame (release builds ignore the nested call).
    static void run(double real_dt);

    // Drops every hook (tests).
    static void clear_hooks();
};

}  // namespace eng
