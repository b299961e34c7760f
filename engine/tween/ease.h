// Easing curves for tweens: progress in [0, 1] in, eased progress out.
#pragma once

namespace eng {

enum class Ease {
    kLinear,
    kInQuad,
    kOutQuad,
    kInOutQuad,
    kInCubic,
    kOutCubic,
    kInOutCubic,
    kInQuart,
    kOutQuart,
    kInOutQuart,
    kInQuint,
    kOutQuint,
    kInOutQuint,
    kInSine,
    kOutSine,
    kInOutSine,
    kInExpo,
    kOutExpo,
    kInOutExpo,
    kInCirc,
    kOutCirc,
    kInOutCirc,
    kInBack,
    kOutBack,
    kInOutBack,
    kInElastic,
    kOutElastic,
    kInOutElastic,
    kInBounce,
    kOutBounce,
    kInOutBounce,
    kCount
};

// What a tween uses when the caller picks no curve.
inline constexpr Ease DEFAULT_EASE = Ease::kOutQuad;

// Eased progress for t; t is clamped to [0, 1] and the endpoints are exact (0 and 1).
// Back and elastic curves overshoot in between.
float evaluate_ease(Ease ease, float t);

}  // namespace eng
