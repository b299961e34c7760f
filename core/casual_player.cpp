#include "core/casual_player.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "sim/boat_controller.h"

namespace {

constexpr double SIGHTING_HISTORY = 2.0;              // s of sightings kept
constexpr glm::vec2 DRAG_THUMB_REST{360.0f, 640.0f};  // reference pixels, where a drag starts
constexpr glm::vec2 DRAG_THUMB_SPREAD{30.0f, 60.0f};  // reference pixels
constexpr float MAX_PLAUSIBLE_DRAIN = 5.0f;  // gauge fractions/s; faster is the needle resetting

// A change of angle in degrees, brought into (-180, 180].
float angle_change(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace

CasualPlayer::CasualPlayer(uint64_t seed) : random_(seed) {
    reaction_delay_ = std::max(0.1f, normal(REACTION_DELAY, REACTION_SPREAD));
    // A person learns roughly how far to drag for how much turn, never exactly.
    gain_belief_ = BoatController::DRAG_ROTATE_RATIO * std::exp(normal(0.0f, GAIN_BELIEF_SPREAD));
}

float CasualPlayer::normal(float mean, float spread) {
    // Box-Muller; 1 - value() keeps the logarithm finite.
    const double u = 1.0 - random_.value();
    const double v = random_.value();
    const double z = std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
    return mean + spread * static_cast<float>(z);
}

bool CasualPlayer::wants_tap(const GaugeView& view) {
    if (!view.live) {
        last_needle_ = -1.0f;
        lead_.reset();
        return false;
    }
    const float before = last_needle_;
    const double dt = view.time - last_needle_time_;
    last_needle_ = view.needle;
    last_needle_time_ = view.time;
    if (before < 0.0f || dt <= 0.0) return false;
    const float drain = (before - view.needle) / static_cast<float>(dt);
    if (drain <= 0.0f || drain > MAX_PLAUSIBLE_DRAIN) {
        // Standing still (a boost runs) or starting over for the next gear.
        if (drain < 0.0f) lead_.reset();
        return false;
    }
    // The zone is drawn whole while the needle is above it; once inside, memory serves.
    if (view.needle > view.zone_top) zone_top_ = view.zone_top;
    if (!lead_) lead_ = normal(TAP_LEAD_MEAN, TAP_LEAD_SPREAD);
    const float time_to_zone = (view.needle - zone_top_) / drain;
    if (time_to_zone > *lead_) return false;
    lead_.reset();
    return true;
}

CasualPlayer::Sighting CasualPlayer::seen(double at) const {
    for (auto it = sightings_.rbegin(); it != sightings_.rend(); ++it) {
        if (it->time <= at) return *it;
    }
    return sightings_.front();
}

std::optional<CasualPlayer::Stroke> CasualPlayer::fly(const FlightView& view) {
    sightings_.push_back({view.time, view.pitch + normal(0.0f, SIGHT_SPREAD),
                          view.roll + normal(0.0f, SIGHT_SPREAD)});
    while (sightings_.front().time < view.time - SIGHTING_HISTORY) sightings_.pop_front();

    if (finger_down_) {
        Stroke s;
        if (stroke_frames_left_ > 0) {
            --stroke_frames_left_;
            s.move = stroke_step_ + glm::vec2(normal(0.0f, HAND_JITTER), normal(0.0f, HAND_JITTER));
            return s;
        }
        finger_down_ = false;
        // Then it watches what the drag did, which it sees a reaction late.
        next_look_ = view.time + reaction_delay_ + AFTER_DRAG_LOOK;
        s.lift = true;
        return s;
    }
    if (!view.ring_shown || view.time < next_look_) return std::nullopt;
    return plan_drag(view);
}

std::optional<CasualPlayer::Stroke> CasualPlayer::plan_drag(const FlightView& view) {
    const Sighting now = seen(view.time - reaction_delay_);
    const Sighting before = seen(now.time - TURN_LOOK);
    if (now.time - before.time < TURN_LOOK * 0.5) return std::nullopt;  // not seen long enough
    const float span = static_cast<float>(now.time - before.time);
    const glm::vec2 turn{angle_change(now.pitch - before.pitch) / span,
                         angle_change(now.roll - before.roll) / span};
    // Where the boat is by now, going on as it was seen.
    const float ahead = static_cast<float>(view.time - now.time);
    const glm::vec2 attitude = glm::vec2(now.pitch, now.roll) + turn * ahead;
    const glm::vec2 wanted = glm::clamp(-attitude / SETTLE_TIME, glm::vec2(-MAX_WANTED_TURN),
                                        glm::vec2(MAX_WANTED_TURN));
    const glm::vec2 change = wanted - turn;
    if (std::abs(change.x) < DEAD_BAND && std::abs(change.y) < DEAD_BAND) {
        next_look_ = view.time + IDLE_LOOK;
        return std::nullopt;
    }
    // Up turns the nose down; right rolls the other way.
    glm::vec2 drag{-change.y / gain_belief_, change.x / gain_belief_};
    for (int axis = 0; axis < 2; ++axis) {
        float& px = drag[axis];
        px = px * (1.0f + normal(0.0f, DRAG_SIZE_SPREAD)) + normal(0.0f, DRAG_AIM_SPREAD);
        if (std::abs(px) < SKIP_DRAG) {
            px = 0.0f;
        } else if (std::abs(px) < MIN_DRAG) {
            px = std::copysign(MIN_DRAG, px);
        }
    }
    const float length = glm::length(drag);
    if (length == 0.0f) {
        next_look_ = view.time + IDLE_LOOK;
        return std::nullopt;
    }
    if (length > MAX_DRAG) drag *= MAX_DRAG / length;
    const double seconds = DRAG_MIN_TIME + (DRAG_MAX_TIME - DRAG_MIN_TIME) * random_.value();
    const int frames =
        std::max(1, static_cast<int>(std::lround(seconds / std::max(view.frame_time, 1e-3f))));
    glm::vec2 start = DRAG_THUMB_REST + glm::vec2(normal(0.0f, DRAG_THUMB_SPREAD.x),
                                                  normal(0.0f, DRAG_THUMB_SPREAD.y));
    // The whole stroke stays on the screen.
    start = glm::clamp(start, glm::max(-drag, glm::vec2(0.0f)) + 20.0f,
                       glm::vec2(720.0f, 1280.0f) - glm::max(drag, glm::vec2(0.0f)) - 20.0f);
    stroke_frames_left_ = frames;
    stroke_step_ = drag / static_cast<float>(frames);
    finger_down_ = true;
    Stroke s;
    s.press = true;
    s.at = start;
    return s;
}

void CasualPlayer::land() {
    sightings_.clear();
    next_look_ = 0.0;
    stroke_frames_left_ = 0;
    finger_down_ = false;
}
