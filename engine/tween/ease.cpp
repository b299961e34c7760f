/*
 * Turns linear tween progress into eased progress by picking one of tweeny's curves. evaluate_ease
 * settles both ends itself and hands only values strictly between 0 and 1 to run_curve, which maps
 * the enum to a curve object. No state is kept, so the same input gives the same result.
 */
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

namespace eng {
namespace {

// A template because tweeny gives each curve its own type, so no single parameter type would fit
// them all.
template <class Curve>
float run(const Curve& curve, float t) {
    // Running the curve from 0 to 1 makes the result a plain fraction that a caller can scale to
    // its own range.
    return curve.run(t, 0.0f, 1.0f);
}

float run_curve(Ease ease, float t) {
    using E = tweeny::easing;
    // With no default label, a compiler that checks enum switches can point out an Ease value
    // added without a case here.
    switch (ease) {
        case Ease::kLinear:
            return run(E::linear, t);
        case Ease::kInQuad:
            return run(E::quadraticIn, t);
        case Ease::kOutQuad:
            return run(E::quadraticOut, t);
        case Ease::kInOutQuad:
            return run(E::quadraticInOut, t);
        case Ease::kInCubic:
            return run(E::cubicIn, t);
        case Ease::kOutCubic:
            return run(E::cubicOut, t);
        case Ease::kInOutCubic:
            return run(E::cubicInOut, t);
        case Ease::kInQuart:
            return run(E::quarticIn, t);
        case Ease::kOutQuart:
            return run(E::quarticOut, t);
        case Ease::kInOutQuart:
            return run(E::quarticInOut, t);
        case Ease::kInQuint:
            return run(E::quinticIn, t);
        case Ease::kOutQuint:
            return run(E::quinticOut, t);
        case Ease::kInOutQuint:
            return run(E::quinticInOut, t);
        case Ease::kInSine:
            return run(E::sinusoidalIn, t);
        case Ease::kOutSine:
            return run(E::sinusoidalOut, t);
        case Ease::kInOutSine:
            return run(E::sinusoidalInOut, t);
        case Ease::kInExpo:
            return run(E::exponentialIn, t);
        case Ease::kOutExpo:
            return run(E::exponentialOut, t);
        case Ease::kInOutExpo:
            return run(E::exponentialInOut, t);
        case Ease::kInCirc:
            return run(E::circularIn, t);
        case Ease::kOutCirc:
            return run(E::circularOut, t);
        case Ease::kInOutCirc:
            return run(E::circularInOut, t);
        case Ease::kInBack:
            return run(E::backIn, t);
        case Ease::kOutBack:
            return run(E::backOut, t);
        case Ease::kInOutBack:
            return run(E::backInOut, t);
        case Ease::kInElastic:
            return run(E::elasticIn, t);
        case Ease::kOutElastic:
            return run(E::elasticOut, t);
        case Ease::kInOutElastic:
            return run(E::elasticInOut, t);
        case Ease::kInBounce:
            return run(E::bounceIn, t);
        case Ease::kOutBounce:
            return run(E::bounceOut, t);
        case Ease::kInOutBounce:
            return run(E::bounceInOut, t);
        // A count rather than a curve; it is listed to keep the switch complete and falls through
        // to the linear result below.
        case Ease::kCount:
            break;
    }
    // Also reached by an integer cast to Ease that matches no enumerator; progress then passes
    // through unchanged.
    return t;
}

}  // namespace

// The negated test below also catches NaN, which compares false with everything, so a NaN progress
// yields 0 instead of spreading into the tweened value.
float evaluate_ease(Ease ease, float t) {
    // The exponential curves miss their endpoints by 2^-10; a tween must land exactly.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return run_curve(ease, t);
}

}  // namespace eng
