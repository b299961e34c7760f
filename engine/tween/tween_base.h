// What tweens and sequences share: delay, loops, easing of the timeline, the time source,
// callbacks, the target key and id used by kill / is_tweening, and a liveness check.
// Playback is absolute: goto_time(t) puts the tween in the state it has t seconds after it
// was launched, so a sequence can drive its children forwards and backwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/tween/ease.h"

namespace eng {

enum class LoopType {
    kRestart,  // every loop plays from the start again
    kYoyo,     // odd loops play backwards
};

class TweenBase : public std::enable_shared_from_this<TweenBase> {
public:
    using Callback = std::function<void()>;
    using Liveness = std::function<bool()>;

    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // Settings; they are meant to be given before the tween starts.
    TweenBase& set_delay(float seconds);
    TweenBase& set_ease(Ease ease);
    // loops: how many times the timeline plays; -1 plays forever.
    TweenBase& set_loops(int loops, LoopType type = LoopType::kRestart);
    // real_time: advance on unscaled time, so the tween runs while the time scale is 0.
    TweenBase& set_update(bool real_time);
    TweenBase& set_target(const void* target);
    TweenBase& set_id(std::string id);
    // The tween stops silently (no callbacks, no more writes) once this returns false.
    TweenBase& set_link(Liveness alive);
    TweenBase& on_complete(Callback callback);
    TweenBase& on_update(Callback callback);

    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    LoopType loop_type() const { return loop_type_; }
    bool real_time() const { return real_time_; }
    const void* target() const { return target_; }
    const std::string& id() const { return id_; }

    // Length of one pass of the timeline, without delay and loops.
    virtual float duration() const = 0;
    // Delay plus every loop; infinite for endless loops.
    float full_duration() const;

    bool is_active() const { return !killed_ && !finished_; }
    bool is_complete() const { return finished_; }
    bool is_started() const { return started_; }
    bool is_nested() const { return nested_; }
    // Seconds since launch, delay included.
    float position() const { return position_; }

    // Stops the tween. With complete, it first jumps to its end state and fires on_complete.
    void kill(bool complete = false);

    // Root playback, called by the manager: moves dt seconds on. Returns false once the tween
    // is over (finished, killed or its target is gone) and can be dropped.
    bool advance(float dt);

    // Absolute playback, used by advance and by a parent sequence.
    void goto_time(float t);

    // False when this tween (or, for a sequence, anything inside it) lost its target.
    virtual bool alive() const;
    // True when this tween or something inside it tweens target (and has id, if given).
    virtual bool involves(const void* target, const std::string_view* id) const;

    // Marks the tween as owned by a sequence; the manager then no longer steps it.
    bool adopt();

protected:
    TweenBase() = default;

    // Called once, when playback first passes the delay: capture start values here.
    virtual void on_start() {}
    // Draw the timeline at eased progress k: 0 is the start, 1 the end of one pass; back and
    // elastic curves overshoot both.
    virtual void render(float k) = 0;
    // A new loop begins; going_forward tells its direction.
    virtual void on_loop(bool /*going_forward*/) {}

    bool killed_ = false;

private:
    bool loop_forward(int loop) const;
    void render_at(int loop, float u);

    float delay_ = 0.0f;
    Ease ease_ = DEFAULT_EASE;
    int loops_ = 1;
    LoopType loop_type_ = LoopType::kRestart;
    bool real_time_ = false;
    const void* target_ = nullptr;
    std::string id_;
    Liveness alive_;
    Callback on_complete_;
    Callback on_update_;

    float position_ = 0.0f;
    int loop_ = 0;
    bool started_ = false;
    bool finished_ = false;
    bool nested_ = false;
};

}  // namespace eng
