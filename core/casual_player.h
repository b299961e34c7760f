// The casual built-in player's judgement (--bot casual): a person who has learned the game but
// is no machine. It sees only what the screen draws — the gauge's needle and zones, the boat's
// attitude as rendered, whether the balance ring is up — and acts through taps and drags.
// Taps land with a timing error around the perfect zone's edge (most early into the good band,
// some in the perfect zone, a few too early or late); in the air it sees the boat a reaction
// delay late, judges its turn from what it saw, and drags by a size it has learned, with the
// errors of a hand. Everything random comes from its own generator, so a seed replays it.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <deque>
#include <optional>

#include "engine/platform/random.h"

class CasualPlayer {
public:
    // What the screen shows this frame.
    struct GaugeView {
        bool live = false;      // the gauge is shown and its needle is moving
        float needle = 0.0f;    // the needle's drawn position, gauge fraction (1 = full)
        float zone_top = 0.0f;  // the top of the drawn perfect zone, gauge fraction
        double time = 0.0;      // game-time s
    };
    struct FlightView {
        bool ring_shown = false;   // the balance ring is up: the boat is high in the air
        float pitch = 0.0f;        // drawn attitude, degrees in (-180, 180]: + nose down
        float roll = 0.0f;         // degrees in (-180, 180]
        double time = 0.0;         // game-time s
        float frame_time = 0.02f;  // s
    };
    // A finger's part of a drag in reference pixels (y up); lift when the stroke is over.
    struct Stroke {
        bool press = false;    // put the finger down at `at` this frame
        bool lift = false;     // take it up this frame
        glm::vec2 at{0.0f};    // where it goes down, reference pixels
        glm::vec2 move{0.0f};  // this frame's movement, reference pixels
    };

    // Timing: the finger lands this many seconds before the needle reaches the zone's top,
    // spread by a hand's error (a late tap is a negative lead).
    static constexpr float TAP_LEAD_MEAN = 0.12f;    // s
    static constexpr float TAP_LEAD_SPREAD = 0.15f;  // s, one standard deviation
    // Flight: how late the person sees the boat, and how long it looks before judging a turn.
    static constexpr float REACTION_DELAY = 0.25f;      // s
    static constexpr float REACTION_SPREAD = 0.04f;     // s, between people (seeds)
    static constexpr float TURN_LOOK = 0.25f;           // s between the two sightings of a turn
    static constexpr float SIGHT_SPREAD = 2.0f;         // degrees a look at the boat is off
    static constexpr float SETTLE_TIME = 0.6f;          // s a person means to take back to level
    static constexpr float MAX_WANTED_TURN = 60.0f;     // degrees/s
    static constexpr float DEAD_BAND = 6.0f;            // degrees/s of turn change not worth a drag
    static constexpr float GAIN_BELIEF_SPREAD = 0.15f;  // relative, between people
    static constexpr float DRAG_SIZE_SPREAD = 0.35f;    // relative, each drag
    static constexpr float DRAG_AIM_SPREAD = 20.0f;     // reference pixels, each drag and axis
    static constexpr float SKIP_DRAG = 50.0f;     // reference pixels; a drag this small is not made
    static constexpr float MIN_DRAG = 100.0f;     // reference pixels; the shortest stroke made
    static constexpr float MAX_DRAG = 450.0f;     // reference pixels, a thumb's reach
    static constexpr float DRAG_MIN_TIME = 0.2f;  // s
    static constexpr float DRAG_MAX_TIME = 0.45f;   // s
    static constexpr float HAND_JITTER = 1.5f;      // reference pixels a frame
    static constexpr float AFTER_DRAG_LOOK = 0.1f;  // s more than the reaction delay
    static constexpr float IDLE_LOOK = 0.15f;       // s between looks when nothing is needed

    explicit CasualPlayer(uint64_t seed);

    // True when the finger goes down on the gauge this frame.
    bool wants_tap(const GaugeView& view);
    // The finger's part this frame while the boat is in the air, or nothing.
    std::optional<Stroke> fly(const FlightView& view);
    // The run left the air: forget the sightings and any drag in progress.
    void land();

private:
    struct Sighting {
        double time;
        float pitch;
        float roll;
    };
    float normal(float mean, float spread);
    // The attitude as the person saw it `ago` seconds before `now` (the oldest if none).
    Sighting seen(double at) const;
    std::optional<Stroke> plan_drag(const FlightView& view);

    eng::Random random_;
    float reaction_delay_;  // s, this person's
    float gain_belief_;     // degrees/s of turn per reference pixel, as this person has learned it
    // Gauge
    float last_needle_ = -1.0f;
    double last_needle_time_ = 0.0;
    float zone_top_ = 0.0f;
    std::optional<float> lead_;  // this gear's planned lead, s
    // Flight
    std::deque<Sighting> sightings_;
    double next_look_ = 0.0;
    int stroke_frames_left_ = 0;
    glm::vec2 stroke_step_{0.0f};
    bool finger_down_ = false;
};
