// Owns every running tween and sequence and steps them once per frame in the tweens stage,
// on game time (stops when the time scale is 0) or, for real-time tweens, unscaled time.
// Targets are opaque keys: kill and is_tweening compare them, nothing reads through them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace eng {

class TweenManager {
public:
    // The manager the frame steps; its hook is installed on first use.
    static TweenManager& instance();

    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween of a value from its current value (read when the tween starts) to end.
    template <class T>
    std::shared_ptr<Tween> to(std::function<T()> getter, std::function<void(const T&)> setter,
                              T end, float duration) {
        return add(Tween::make<T>(std::move(getter), std::move(setter), end, duration));
    }
    // The same with a fixed start value.
    template <class T>
    std::shared_ptr<Tween> from_to(std::function<void(const T&)> setter, T start, T end,
                                   float duration) {
        return add(Tween::make<T>({}, std::move(setter), end, duration, start));
    }
    // A tween that calls apply with the eased progress (0 to 1; overshoots for back/elastic).
    std::shared_ptr<Tween> progress(std::function<void(float)> apply, float duration);
    std::shared_ptr<Sequence> sequence();

    // Punch: the value swings towards start + strength and back, vibrato swings, ending exactly
    // at the start value. elasticity (0..1) scales the backswings.
    std::shared_ptr<Tween> punch(std::function<glm::vec3()> getter,
                                 std::function<void(const glm::vec3&)> setter,
                                 const glm::vec3& strength, float duration, int vibrato = 10,
                                 float elasticity = 1.0f);
    // Shake: vibrato random jolts within strength on each axis, ending exactly at the start.
    // The path is drawn from this manager's random engine when the tween starts.
    std::shared_ptr<Tween> shake(std::function<glm::vec3()> getter,
                                 std::function<void(const glm::vec3&)> setter, float duration,
                                 const glm::vec3& strength, int vibrato = 10,
                                 float randomness = 90.0f, bool snapping = false,
                                 bool fade_out = true);

    // Rotation forms: strength in Euler degrees, offsets turn the start rotation about its own
    // axes (z, then x, then y, as the engine's Euler angles do).
    std::shared_ptr<Tween> punch_rotation(std::function<glm::quat()> getter,
                                          std::function<void(const glm::quat&)> setter,
                                          const glm::vec3& strength, float duration,
                                          int vibrato = 10, float elasticity = 1.0f);
    std::shared_ptr<Tween> shake_rotation(std::function<glm::quat()> getter,
                                          std::function<void(const glm::quat&)> setter,
                                          float duration, const glm::vec3& strength,
                                          int vibrato = 10, float randomness = 90.0f,
                                          bool fade_out = true);

    // Starts a tween made elsewhere (for instance by Tween::make).
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> tween) {
        if (tween) running_.push_back(tween);
        return tween;
    }

    // Moves every running tween on: game-time tweens by dt, real-time ones by unscaled_dt.
    void step(float dt, float unscaled_dt);

    // Kills the tweens and sequences that tween target (a sequence if anything in it does).
    // With complete, each first jumps to its end and fires on_complete. Returns how many.
    int kill(const void* target, bool complete = false);
    int kill_all(bool complete = false);
    bool is_tweening(const void* target) const;
    bool is_tweening(const void* target, std::string_view id) const;

    void set_seed(std::uint32_t seed) { rng_.seed(seed); }
    std::mt19937& rng() { return rng_; }

    // Registers step() in the frame's tweens stage, reading the frame's deltas through
    // the given source; calling again replaces the hook.
    using DeltaSource = std::function<std::pair<float, float>()>;
    void install(DeltaSource deltas);
    // install() reading the game and unscaled deltas of eng::Time.
    void install_frame_hook();
    void uninstall();

    // Drops every tween without callbacks and restores the default seed (tests, run resets).
    void reset();

private:
    int kill_where(const void* target, const std::string_view* id, bool all, bool complete);

    std::vector<std::shared_ptr<TweenBase>> running_;
    std::mt19937 rng_;
    std::optional<int> hook_id_;
};

}  // namespace eng
