/*
 * Makes tweens for values that are reachable only through a getter and a setter. The shortcuts
 * adapt the caller's functions to the value type being tweened, let the TweenManager create the
 * tween, and pass it through keyed to attach its owner.
 */
#include "engine/tween/property_tweens.h"

#include <utility>

#include "engine/tween/tween_manager.h"

namespace eng {
namespace {

std::shared_ptr<Tween> keyed(std::shared_ptr<Tween> tween, const void* target,
                             TweenBase::Liveness alive) {
    tween->set_target(target);
    // An empty alive sets no link, so the caller must then keep whatever the getter and setter
    // touch valid for as long as the tween runs.
    if (alive) tween->set_link(std::move(alive));
    return tween;
}

}  // namespace

std::shared_ptr<Tween> do_color(ColorGetter getter, ColorSetter setter, const glm::vec4& to,
                                float duration, const void* target, TweenBase::Liveness alive) {
    auto tween = TweenManager::instance().to<glm::vec4>(
        std::move(getter), [setter = std::move(setter)](const glm::vec4& c) { setter(c); }, to,
        duration);
    return keyed(std::move(tween), target, std::move(alive));
}

std::shared_ptr<Tween> do_fade(ColorGetter getter, ColorSetter setter, float to_alpha,
                               float duration, const void* target, TweenBase::Liveness alive) {
    // Copies getter instead of moving it, because write_alpha needs it too.
    auto read_alpha = [getter] { return getter().w; };
    auto write_alpha = [getter, setter = std::move(setter)](const float& a) {
        glm::vec4 c = getter();
        // With colour (1, 0.5, 0, 1) and a = 0.25, the setter receives (1, 0.5, 0, 0.25).
        c.w = a;
        setter(c);
    };
    auto tween =
        TweenManager::instance().to<float>(std::move(read_alpha), write_alpha, to_alpha, duration);
    return keyed(std::move(tween), target, std::move(alive));
}

std::shared_ptr<Tween> do_float(std::function<float()> getter, std::function<void(float)> setter,
                                float to, float duration, const void* target,
                                TweenBase::Liveness alive) {
    // The small lambda bridges the two signatures: the tween writes a const float&, the caller's
    // setter takes a float.
    auto tween = TweenManager::instance().to<float>(
        std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, to,
        duration);
    return keyed(std::move(tween), target, std::move(alive));
}

}  // namespace eng
