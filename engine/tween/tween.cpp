/*
 * Forwards the start and render steps of base playback to two stored callables, skipping an empty
 * one, and raises a negative duration to zero.
 */
#include "engine/tween/tween.h"

#include <algorithm>

namespace eng {

Tween::Tween(float duration, StartFn start, ApplyFn apply)
    : duration_(std::max(0.0f, duration)), start_(std::move(start)), apply_(std::move(apply)) {}

Tween& Tween::set_relative(bool relative) {
    relative_ = relative;
    return *this;
}

void Tween::on_start() {
    if (start_) start_(relative_);
}

void Tween::render(float k) {
    if (apply_) apply_(k);
}

}  // namespace eng
