/*
 * Manages the single ownership of a coroutine frame and turns awaiting another routine into a
 * scheduler wait.
 */
#include "engine/time/routine.h"

#include "engine/platform/log.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() noexcept {
    Log::error("A routine threw; it is stopped");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::NestedAwaiter::await_suspend(Handle parent) {
    Component* owner = parent.promise().owner;
    // Runs the child to its first wait right here. Emptying the member first keeps the awaiter's
    // destructor from destroying a frame the scheduler now owns.
    const RoutineHandle child_handle =
        RoutineScheduler::start(owner, Routine(std::exchange(child, {})));
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::kRoutine;
    // Even a child that finishes immediately holds the parent until the next frame.
    wait.after_frame = Time::frame_count();
    wait.routine_id = child_handle.id;
    parent.promise().wait = std::move(wait);
    parent.promise().nested_child = child_handle.id;
}

Routine::NestedAwaiter::~NestedAwaiter() {
    if (child) child.destroy();
}

}  // namespace eng
