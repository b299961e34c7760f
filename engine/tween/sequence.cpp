/*
 * Lays tweens and callbacks out on one timeline and draws them at a given progress. The editing
 * methods keep items_ sorted and grow duration_ until the sequence starts; from then on render
 * turns progress into timeline time and plays forward or backward from drawn_, the time of the
 * last draw. Callbacks fire on forward play only.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <utility>

#include "engine/platform/log.h"

namespace eng {

Sequence::Sequence() {
    // Linear keeps timeline time proportional to progress; another curve would bend the spacing
    // between items.
    set_ease(Ease::kLinear);
}

bool Sequence::can_edit(const char* what) const {
    if (is_started() || killed_) {
        Log::error("Sequence: {0} after the sequence started is ignored", what);
        return false;
    }
    return true;
}

void Sequence::place(float at, std::shared_ptr<TweenBase> tween) {
    if (!can_edit("adding a tween")) return;
    // adopt() is tested last, so it is called only on a real tween other than this sequence.
    if (!tween || tween.get() == this || !tween->adopt()) {
        Log::error("Sequence: a tween that is empty, started or already nested was not added");
        return;
    }
    at = std::max(0.0f, at);
    // Append A (2 s), join B (3 s), append C: A and B sit at 0, duration_ becomes 3, and C starts
    // at 3.
    duration_ = std::max(duration_, at + tween->full_duration());
    last_at_ = at;
    // upper_bound finds the slot after items with an equal time, so those keep the order in which
    // they were placed.
    const auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                      [](float t, const Item& item) { return t < item.at; });
    items_.insert(pos, Item{at, std::move(tween), {}});
}

Sequence& Sequence::append(std::shared_ptr<TweenBase> tween) {
    place(duration_, std::move(tween));
    return *this;
}

Sequence& Sequence::join(std::shared_ptr<TweenBase> tween) {
    // last_at_ is moved by tweens alone, so a join after an interval or callback still lines up
    // with the last placed tween.
    place(last_at_, std::move(tween));
    return *this;
}

Sequence& Sequence::insert(float at, std::shared_ptr<TweenBase> tween) {
    place(at, std::move(tween));
    return *this;
}

Sequence& Sequence::append_interval(float seconds) {
    if (can_edit("an interval")) duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::append_callback(Callback callback) {
    return insert_callback(duration_, std::move(callback));
}

Sequence& Sequence::insert_callback(float at, Callback callback) {
    if (!can_edit("a callback") || !callback) return *this;
    at = std::max(0.0f, at);
    duration_ = std::max(duration_, at);
    const auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                      [](float t, const Item& item) { return t < item.at; });
    items_.insert(pos, Item{at, nullptr, std::move(callback)});
    return *this;
}

bool Sequence::alive() const {
    if (!TweenBase::alive()) return false;
    // One nested tween whose owner is gone makes the whole sequence count as dead.
    return std::all_of(items_.begin(), items_.end(),
                       [](const Item& item) { return !item.tween || item.tween->alive(); });
}

bool Sequence::involves(const void* target, const std::string_view* id) const {
    if (TweenBase::involves(target, id)) return true;
    return std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
        return item.tween && item.tween->involves(target, id);
    });
}

void Sequence::render(float k) {
    const float x = std::clamp(k, 0.0f, 1.0f) * duration_;
    if (x >= drawn_) {
        play_forward(x);
    } else {
        play_backward(x);
    }
    drawn_ = x;
}

void Sequence::on_loop(bool going_forward) {
    if (going_forward && loop_type() == LoopType::kRestart) {
        // Rewind in reverse order so every value returns to where this pass found it.
        play_backward(0.0f);
    }
    // A forward pass starts below 0 and a backward one at the end, so the next render picks the
    // right direction.
    drawn_ = going_forward ? -1.0f : duration_;
}

void Sequence::play_forward(float x) {
    // Copies of the handles: a callback may kill this sequence mid-way.
    const auto items = items_;
    for (const Item& item : items) {
        if (killed_) return;
        if (item.at > x) break;
        if (item.tween) {
            // Capped at the tween's length, so a frame that leaps past its end still lands on it:
            // placed at 2, lasting 1, x = 5 gives 1, not 3.
            const float local = std::min(x - item.at, item.tween->full_duration());
            // Skips a tween already there; otherwise a finished one would keep overwriting a value
            // that a later item now drives.
            if (item.tween->is_started() && item.tween->position() >= local) continue;
            item.tween->goto_time(local);
        } else if (item.at > drawn_) {
            // Fires once per crossing: moving from 0.4 to 0.6 runs a callback at 0.5, and the next
            // draw starts from 0.6.
            item.callback();
        }
    }
}

void Sequence::play_backward(float x) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->tween || !it->tween->is_started()) continue;
        // A tween lying wholly after x is clamped to 0, its start value.
        it->tween->goto_time(std::clamp(x - it->at, 0.0f, it->tween->full_duration()));
    }
}

}  // namespace eng
