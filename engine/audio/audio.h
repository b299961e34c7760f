// The audio system: one backend for the whole process, chosen at start-up, and the frame hook
// that moves play positions on.
//
// Positions advance in the kLateUpdate stage by the frame's real (unscaled) delta, so a source
// started anywhere from the update stage to late_update counts this frame; one started later
// (render, on_gui) counts from the next frame.
#pragma once

#include "engine/audio/audio_backend.h"

namespace eng {

class Audio {
public:
    // want_device: try SDL2_mixer (the window backend asks for it). When SDL audio or the mixer
    // cannot open, the silent backend takes over with exactly one warning line. Headless passes
    // false and gets the silent backend without a word. Replaces any earlier backend.
    static void init(bool want_device);
    // Stops every voice, closes the device and removes the frame hook.
    static void shutdown();
    // The backend in use; the silent one is started on first use if init never ran.
    static AudioBackend& backend();
    // The backend in use, or nothing before init/after shutdown (never starts one).
    static AudioBackend* current();
};

}  // namespace eng
