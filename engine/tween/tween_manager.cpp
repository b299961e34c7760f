/*
 * Builds tweens, keeps them in one list and moves them on each frame. The factory methods pass
 * through add(), and the hook set by install() calls step() with the two deltas. Punch and shake
 * wrap a ShakePath in path_tween(), which offsets the value found at start. Stepping and killing
 * walk a copy of the list, since callbacks can change it, and then drop adopted and inactive
 * entries. An adopted tween stays listed until such a pass, so searches skip it.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <utility>

#include "engine/app/frame.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/shake_path.h"

namespace eng {
namespace {

constexpr std::uint32_t DEFAULT_SEED = 5489u;  // std::mt19937's own default

// A tween that walks a path of offsets around the value it finds at start; the path itself is
// made at start too, so a delayed shake draws its randomness when it begins.
template <class T>
std::shared_ptr<Tween> path_tween(std::function<T()> getter, std::function<void(const T&)> setter,
                                  float duration, std::function<ShakePath()> make_path,
                                  std::function<T(const T&, const glm::vec3&)> apply_offset) {
    // Shared by the start and apply callables, which the tween stores separately; start must run
    // first, as apply reads both fields.
    struct State {
        T base{};
        std::optional<ShakePath> path;
    };
    auto st = std::make_shared<State>();
    auto start = [st, getter = std::move(getter), make_path = std::move(make_path)](bool) {
        st->base = getter();
        st->path = make_path();
    };
    auto apply = [st, setter = std::move(setter), apply_offset = std::move(apply_offset)](float k) {
        // The negated test also catches NaN. Easing that overshoots past 0 or 1 lands here too, so
        // sample() gets only values strictly between them.
        if (k >= 1.0f || !(k > 0.0f)) {
            setter(st->base);  // exact start value at both ends
        } else {
            setter(apply_offset(st->base, st->path->sample(k)));
        }
    };
    auto tween = std::make_shared<Tween>(duration, std::move(start), std::move(apply));
    // Linear unless the caller sets another ease, so progress along the path matches elapsed time.
    tween->set_ease(Ease::kLinear);
    return tween;
}

glm::vec3 add_offset(const glm::vec3& base, const glm::vec3& offset) {
    return base + offset;
}
glm::quat turn_offset(const glm::quat& base, const glm::vec3& offset) {
    // Multiplying on the right turns about the base rotation's own axes; the reverse order would
    // turn about the outer axes.
    return base * Transform::euler_to_quat(offset);
}

}  // namespace

TweenManager& TweenManager::instance() {
    // The initialiser runs once, so the hook is installed on the first call only; after
    // uninstall(), calling instance() does not bring it back.
    static TweenManager& manager = []() -> TweenManager& {
        static TweenManager m;
        m.install_frame_hook();
        return m;
    }();
    return manager;
}

void TweenManager::install_frame_hook() {
    install([] { return std::pair{Time::delta_time(), Time::unscaled_delta_time()}; });
}

TweenManager::TweenManager() : rng_(DEFAULT_SEED) {}

std::shared_ptr<Tween> TweenManager::progress(std::function<void(float)> apply, float duration) {
    // With no start callable nothing is captured, so set_relative() has no effect here.
    return add(std::make_shared<Tween>(duration, nullptr, std::move(apply)));
}

std::shared_ptr<Sequence> TweenManager::sequence() {
    return add(std::make_shared<Sequence>());
}

std::shared_ptr<Tween> TweenManager::punch(std::function<glm::vec3()> getter,
                                           std::function<void(const glm::vec3&)> setter,
                                           const glm::vec3& strength, float duration, int vibrato,
                                           float elasticity) {
    // Copies the arguments, since the path is built when the tween starts, after this call has
    // returned.
    auto path = [=] { return ShakePath::punch(strength, vibrato, elasticity); };
    return add(
        path_tween<glm::vec3>(std::move(getter), std::move(setter), duration, path, add_offset));
}

std::shared_ptr<Tween> TweenManager::shake(std::function<glm::vec3()> getter,
                                           std::function<void(const glm::vec3&)> setter,
                                           float duration, const glm::vec3& strength, int vibrato,
                                           float randomness, bool snapping, bool fade_out) {
    // Holds this for rng_, so the manager must still exist when the tween starts. Shakes draw from
    // one engine, so the order in which they start decides their paths.
    auto path = [=, this] {
        return ShakePath::shake(strength, vibrato, randomness, snapping, fade_out, rng_);
    };
    return add(
        path_tween<glm::vec3>(std::move(getter), std::move(setter), duration, path, add_offset));
}

std::shared_ptr<Tween> TweenManager::punch_rotation(std::function<glm::quat()> getter,
                                                    std::function<void(const glm::quat&)> setter,
                                                    const glm::vec3& strength, float duration,
                                                    int vibrato, float elasticity) {
    auto path = [=] { return ShakePath::punch(strength, vibrato, elasticity); };
    return add(
        path_tween<glm::quat>(std::move(getter), std::move(setter), duration, path, turn_offset));
}

std::shared_ptr<Tween> TweenManager::shake_rotation(std::function<glm::quat()> getter,
                                                    std::function<void(const glm::quat&)> setter,
                                                    float duration, const glm::vec3& strength,
                                                    int vibrato, float randomness, bool fade_out) {
    auto path = [=, this] {
        return ShakePath::shake(strength, vibrato, randomness, false, fade_out, rng_);
    };
    return add(
        path_tween<glm::quat>(std::move(getter), std::move(setter), duration, path, turn_offset));
}

void TweenManager::step(float dt, float unscaled_dt) {
    // Iterate a copy: callbacks may start or kill tweens while we step.
    const auto running = running_;
    // A tween added by a callback waits for the next step, and one killed by an earlier callback
    // is skipped.
    for (const auto& tween : running) {
        if (tween->is_nested() || !tween->is_active()) continue;
        tween->advance(tween->real_time() ? unscaled_dt : dt);
    }
    std::erase_if(running_, [](const std::shared_ptr<TweenBase>& t) {
        return t->is_nested() || !t->is_active();
    });
}

int TweenManager::kill_where(const void* target, const std::string_view* id, bool all,
                             bool complete) {
    const auto running = running_;
    int killed = 0;
    for (const auto& tween : running) {
        if (tween->is_nested() || !tween->is_active()) continue;
        if (!all && !tween->involves(target, id)) continue;
        tween->kill(complete);
        // A sequence counts as one, however many tweens it holds.
        ++killed;
    }
    std::erase_if(running_, [](const std::shared_ptr<TweenBase>& t) {
        return t->is_nested() || !t->is_active();
    });
    return killed;
}

int TweenManager::kill(const void* target, bool complete) {
    if (target == nullptr) return 0;
    return kill_where(target, nullptr, false, complete);
}

int TweenManager::kill_all(bool complete) {
    return kill_where(nullptr, nullptr, true, complete);
}

bool TweenManager::is_tweening(const void* target) const {
    // A tween still waiting in its delay counts as tweening.
    return std::any_of(running_.begin(), running_.end(), [&](const auto& t) {
        return !t->is_nested() && t->is_active() && t->involves(target, nullptr);
    });
}

bool TweenManager::is_tweening(const void* target, std::string_view id) const {
    return std::any_of(running_.begin(), running_.end(), [&](const auto& t) {
        return !t->is_nested() && t->is_active() && t->involves(target, &id);
    });
}

void TweenManager::install(DeltaSource deltas) {
    // Drops the former hook first, or step() would run twice a frame.
    uninstall();
    // The hook keeps a bare pointer to this manager, so uninstall() must come before its
    // destruction.
    hook_id_ = Frame::add_hook(FrameStage::kTweens, [this, deltas = std::move(deltas)] {
        const auto [dt, unscaled_dt] = deltas();
        step(dt, unscaled_dt);
    });
}

void TweenManager::uninstall() {
    if (hook_id_) Frame::remove_hook(*hook_id_);
    hook_id_.reset();
}

void TweenManager::reset() {
    // kill(false) runs no callbacks, so the list cannot change during this walk; it also marks
    // tweens held elsewhere as killed. The frame hook stays installed.
    for (const auto& tween : running_) tween->kill(false);
    running_.clear();
    rng_.seed(DEFAULT_SEED);
}

}  // namespace eng
