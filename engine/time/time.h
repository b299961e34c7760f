// Game, unscaled and real time. The frame advances it once at its start.
#pragma once

#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;          // seconds per physics step
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;  // seconds; longer frames are cut

    // Game time: scaled, stops at time scale 0.
    static double time();
    // Seconds of game time this frame (the fixed step inside the physics stage).
    static float delta_time();
    static float unscaled_delta_time();
    static double unscaled_time();
    static double real_time_since_startup();
    static float time_scale();
    static void set_time_scale(float scale);
    // Frames begun so far; 1 during the first frame.
    static int64_t frame_count();
    static float fixed_delta_time() { return FIXED_DELTA_TIME; }
    // Frames per second the window backend aims at; -1 leaves it to the platform.
    static int target_frame_rate();
    static void set_target_frame_rate(int fps);

    // Frame driver: starts a frame that took real_dt seconds of wall time.
    static void begin_frame(double real_dt);
    // Physics steps now due from the accumulated game time (and consumes them).
    static int take_fixed_steps();
    static void set_in_fixed_step(bool in_step);

    static void reset();
};

}  // namespace eng
