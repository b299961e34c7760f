/*
 * Keeps each component's callbacks in step with its enabled flag and its object's activity. live_
 * records whether on_enable is in force, so activate, deactivate and set_enabled can be called
 * repeatedly without doubling a callback. Each change of live_ passes through set_live, which
 * tells Lifecycle when the component is tracked.
 */
#include "engine/scene/component.h"

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "engine/time/routine_scheduler.h"

namespace eng {

Component::~Component() {
    if (routine_count_ > 0) RoutineScheduler::stop_all(this);
    if (lifecycle_index_ >= 0) Lifecycle::untrack(this);
}

Transform* Component::transform() const {
    return game_object_ ? game_object_->transform() : nullptr;
}

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!game_object_ || !game_object_->active_in_hierarchy()) return;
    if (enabled && !live_ && !destroy_pending_) {
        // live_ changes before the callback, so an on_enable that disables its own component still
        // gets the matching on_disable.
        set_live(true);
        on_enable();
    } else if (!enabled && live_) {
        set_live(false);
        on_disable();
    }
}

void Component::activate() {
    if (!awoken_) {
        // Set before the call so that a nested activation cannot run awake twice.
        awoken_ = true;
        awake();
    }
    // awake may have deactivated the object or disabled us.
    if (enabled_ && !live_ && game_object_->active_in_hierarchy()) {
        set_live(true);
        on_enable();
    }
}

void Component::deactivate() {
    if (live_) {
        set_live(false);
        on_disable();
    }
    // Outside the live_ check because a disabled component may still own routines.
    if (routine_count_ > 0) RoutineScheduler::stop_all(this);
}

void Component::set_live(bool live) {
    live_ = live;
    if (lifecycle_index_ >= 0) Lifecycle::live_changed(this);
}

void Component::tear_down() {
    deactivate();
    if (awoken_) on_destroy();
    // Stops again, as on_destroy can start routines while the object is active.
    if (routine_count_ > 0) RoutineScheduler::stop_all(this);
    if (lifecycle_index_ >= 0) Lifecycle::untrack(this);
}

RoutineHandle Component::start_routine(Routine routine) {
    if (!game_object_ || !game_object_->active_in_hierarchy()) {
        Log::error("Routine not started: object {0} is inactive",
                   game_object_ ? game_object_->name() : std::string("(none)"));
        return {};
    }
    return RoutineScheduler::start(this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) {
    RoutineScheduler::stop(this, handle);
}

void Component::stop_all_routines() {
    if (routine_count_ > 0) RoutineScheduler::stop_all(this);
}

}  // namespace eng
