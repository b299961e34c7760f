// A tween of one value between a start and an end over a duration. The start is read from the
// getter when the tween starts (after its delay), unless a fixed start is given; the value is
// written through the setter every step. Create tweens through TweenManager or the shortcuts,
// which also start them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/tween/tween_base.h"
#include "engine/tween/tween_value.h"

namespace eng {

class Tween final : public TweenBase {
public:
    // Called at start with whether the tween is relative; then with the eased progress.
    using StartFn = std::function<void(bool relative)>;
    using ApplyFn = std::function<void(float k)>;

    Tween(float duration, StartFn start, ApplyFn apply);

    template <class T>
    static std::shared_ptr<Tween> make(std::function<T()> getter,
                                       std::function<void(const T&)> setter, T end, float duration,
                                       std::optional<T> start = std::nullopt);

    // The end value counts as an offset from the start value.
    Tween& set_relative(bool relative = true);

    float duration() const override { return duration_; }

protected:
    void on_start() override;
    void render(float k) override;

private:
    float duration_;
    bool relative_ = false;
    StartFn start_;
    ApplyFn apply_;
};

template <class T>
std::shared_ptr<Tween> Tween::make(std::function<T()> getter, std::function<void(const T&)> setter,
                                   T end, float duration, std::optional<T> start) {
    struct Channel {
        std::function<T()> getter;
        std::function<void(const T&)> setter;
        std::optional<T> fixed_start;
        T by;
        T from{};
        T to{};
    };
    auto ch = std::make_shared<Channel>(
        Channel{std::move(getter), std::move(setter), std::move(start), end, T{}, end});
    auto on_start = [ch](bool relative) {
        ch->from = ch->fixed_start ? *ch->fixed_start : ch->getter();
        ch->to = relative ? offset_value(ch->from, ch->by) : ch->by;
    };
    auto apply = [ch](float k) { ch->setter(blend_value(ch->from, ch->to, k)); };
    return std::make_shared<Tween>(duration, std::move(on_start), std::move(apply));
}

}  // namespace eng
