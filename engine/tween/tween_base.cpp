/*
 * Turns absolute time into rendered progress. advance() adds a time step to the position and hands
 * it to goto_time(), which takes off the delay, captures the start once through on_start(), splits
 * the rest into a loop number and a fraction, and draws through render_at(). Calling goto_time()
 * with an earlier time rewinds. A kill is final, while a finished tween becomes active again when
 * time moves back before its end.
 */
#include "engine/tween/tween_base.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/platform/log.h"

namespace eng {
namespace {

// A huge step through tiny endless loops should not stall the frame.
constexpr int MAX_LOOPS_PER_STEP = 64;

}  // namespace

TweenBase& TweenBase::set_delay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

TweenBase& TweenBase::set_ease(Ease ease) {
    ease_ = ease;
    return *this;
}

TweenBase& TweenBase::set_loops(int loops, LoopType type) {
    // Any negative count becomes -1 for endless, and 0 is raised to 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loop_type_ = type;
    return *this;
}

TweenBase& TweenBase::set_update(bool real_time) {
    real_time_ = real_time;
    return *this;
}

TweenBase& TweenBase::set_target(const void* target) {
    target_ = target;
    return *this;
}

TweenBase& TweenBase::set_id(std::string id) {
    id_ = std::move(id);
    return *this;
}

TweenBase& TweenBase::set_link(Liveness alive) {
    alive_ = std::move(alive);
    return *this;
}

TweenBase& TweenBase::on_complete(Callback callback) {
    on_complete_ = std::move(callback);
    return *this;
}

TweenBase& TweenBase::on_update(Callback callback) {
    on_update_ = std::move(callback);
    return *this;
}

float TweenBase::full_duration() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return delay_ + duration() * static_cast<float>(loops_);
}

bool TweenBase::alive() const {
    return !alive_ || alive_();
}

bool TweenBase::involves(const void* target, const std::string_view* id) const {
    return target != nullptr && target_ == target && (id == nullptr || id_ == *id);
}

bool TweenBase::adopt() {
    // Refuses a tween that already has an owner, was killed or has captured its start; one still
    // waiting in its delay is accepted.
    if (nested_ || started_ || killed_) return false;
    if (loops_ < 0) {
        Log::error("Tween: an endless tween cannot be nested in a sequence; it plays once");
        loops_ = 1;
    }
    nested_ = true;
    return true;
}

void TweenBase::kill(bool complete) {
    if (killed_) return;
    if (complete && is_active() && alive()) {
        if (loops_ >= 0) {
            goto_time(full_duration());
        } else {
            // An endless tween has no last loop: show the end of a forward pass.
            if (!started_) {
                started_ = true;
                on_start();
            }
            render(1.0f);
            finished_ = true;
            if (on_complete_) on_complete_();
        }
    }
    killed_ = true;
}

bool TweenBase::advance(float dt) {
    if (killed_ || finished_) return false;
    if (!alive()) {
        killed_ = true;
        return false;
    }
    goto_time(position_ + dt);
    return is_active();
}

bool TweenBase::loop_forward(int loop) const {
    return loop_type_ == LoopType::kRestart || loop % 2 == 0;
}

void TweenBase::render_at(int loop, float u) {
    const float x = loop_forward(loop) ? u : 1.0f - u;
    render(evaluate_ease(ease_, x));
}

void TweenBase::goto_time(float t) {
    if (killed_) return;
    position_ = t;
    if (t < delay_) {
        // A parent sequence rewound us into our delay: show the start again.
        if (started_) {
            loop_ = 0;
            render_at(0, 0.0f);
        }
        finished_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        on_start();
    }

    const float d = duration();
    const float p = t - delay_;
    int loop = 0;
    float u = 1.0f;
    bool ends = true;
    // With a delay of 0.5, a duration of 2 and 3 yoyo loops, t = 3 gives p = 2.5, loop 1 and u =
    // 0.25, which render_at() mirrors to 0.75. A zero duration skips the division and ends at
    // once, even for an endless tween.
    if (d > 0.0f && (loops_ < 0 || p < d * static_cast<float>(loops_))) {
        loop = static_cast<int>(std::floor(p / d));
        u = std::clamp((p - static_cast<float>(loop) * d) / d, 0.0f, 1.0f);
        ends = false;
    } else if (loops_ > 0) {
        loop = loops_ - 1;
    }

    if (loop > loop_) {
        // Every loop passed is shown to its end, so that callbacks inside a sequence fire on
        // each pass even when one step spans several loops.
        for (int l = std::max(loop_, loop - MAX_LOOPS_PER_STEP); l < loop && !killed_; ++l) {
            // A jump from loop 0 to loop 100 shows the ends of loops 36 to 99. A callback may kill
            // the tween, hence the check on each pass.
            render_at(l, 1.0f);
            on_loop(loop_forward(l + 1));
        }
    }
    // Moving back to an earlier loop just lowers the counter, with no loop ends shown.
    loop_ = loop;
    if (killed_) return;
    render_at(loop, u);
    if (on_update_) on_update_();
    if (!ends) {
        finished_ = false;
    } else if (!finished_ && !killed_) {
        // Set before the callback runs, so a callback that calls kill(true) does not complete the
        // tween a second time.
        finished_ = true;
        if (on_complete_) on_complete_();
    }
}

}  // namespace eng
