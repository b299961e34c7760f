/*
 * Keeps one shared clock state. begin_frame advances it and feeds scaled game time to an
 * accumulator, from which take_fixed_steps then withdraws whole fixed steps.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace eng {
namespace {

// Rounding slack so fifty 0.02 s frames give fifty steps, not forty-nine.
constexpr double STEP_EPSILON = 1e-7;
constexpr double FIXED_STEP = 0.02;  // seconds, in double so the accumulator does not drift

struct TimeState {
    double time = 0.0;
    double unscaled_time = 0.0;
    double real_time = 0.0;
    float delta = 0.0f;
    float unscaled_delta = 0.0f;
    float scale = 1.0f;
    int64_t frames = 0;
    double fixed_accumulator = 0.0;
    bool in_fixed_step = false;
    int target_frame_rate = -1;
};

TimeState& time_state() {
    static TimeState s;
    return s;
}

}  // namespace

double Time::time() {
    return time_state().time;
}
float Time::delta_time() {
    // Code run during a fixed step sees the fixed length here instead of the frame's.
    return time_state().in_fixed_step ? FIXED_DELTA_TIME : time_state().delta;
}
float Time::unscaled_delta_time() {
    return time_state().unscaled_delta;
}
double Time::unscaled_time() {
    return time_state().unscaled_time;
}
double Time::real_time_since_startup() {
    return time_state().real_time;
}
float Time::time_scale() {
    return time_state().scale;
}
int64_t Time::frame_count() {
    return time_state().frames;
}
int Time::target_frame_rate() {
    return time_state().target_frame_rate;
}
void Time::set_target_frame_rate(int fps) {
    // Zero and negative rates are all stored as -1.
    time_state().target_frame_rate = fps <= 0 ? -1 : fps;
}

void Time::set_time_scale(float scale) {
    // Written as a negation so that NaN, which fails every comparison, is rejected along with
    // negatives.
    if (!(scale >= 0.0f)) {
        Log::warning("Time scale {0} is invalid; using 0", scale);
        scale = 0.0f;
    }
    time_state().scale = scale;
}

void Time::begin_frame(double real_dt) {
    TimeState& s = time_state();
    if (!(real_dt >= 0.0)) real_dt = 0.0;
    ++s.frames;
    s.real_time += real_dt;
    s.unscaled_time += real_dt;
    s.unscaled_delta = static_cast<float>(real_dt);
    // The cap applies before the scale and to game time only; real and unscaled time take the full
    // real_dt.
    const double game_dt = std::min(real_dt, static_cast<double>(MAXIMUM_DELTA_TIME)) * s.scale;
    s.delta = static_cast<float>(game_dt);
    s.time += game_dt;
    s.fixed_accumulator += game_dt;
}

int Time::take_fixed_steps() {
    TimeState& s = time_state();
    int steps = 0;
    // With 0.05 accumulated this gives two steps and carries 0.01 over to the next frame.
    while (s.fixed_accumulator + STEP_EPSILON >= FIXED_STEP) {
        s.fixed_accumulator -= FIXED_STEP;
        ++steps;
    }
    // The slack can grant a step slightly early and leave a tiny negative remainder, which is
    // dropped here.
    s.fixed_accumulator = std::max(0.0, s.fixed_accumulator);
    return steps;
}

void Time::set_in_fixed_step(bool in_step) {
    time_state().in_fixed_step = in_step;
}

void Time::reset() {
    time_state() = TimeState{};
}

}  // namespace eng
