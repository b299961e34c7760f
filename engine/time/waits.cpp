/*
 * Builds the record that tells a suspended routine's driver what it is waiting for. The factories
 * fill a RoutineWait and wrap it in an awaiter; co_await then moves the record into the routine's
 * promise.
 */
#include "engine/time/waits.h"

#include "engine/time/time.h"

namespace eng {

void RoutineAwaiter::await_suspend(Routine::Handle h) {
    // Stamped at suspension, not when the awaiter is built, so it names the frame in which the
    // routine stopped.
    wait_.after_frame = Time::frame_count();
    h.promise().wait = std::move(wait_);
}

RoutineAwaiter next_frame() {
    return RoutineAwaiter(RoutineWait{});
}

RoutineAwaiter wait_seconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::kGameTime;
    // The deadline is fixed at the call: wait_seconds(2) at game time 10 gives 12.
    w.until = Time::time() + seconds;
    return RoutineAwaiter(std::move(w));
}

RoutineAwaiter wait_real_seconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::kRealTime;
    w.until = Time::real_time_since_startup() + seconds;
    return RoutineAwaiter(std::move(w));
}

RoutineAwaiter wait_until(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::kUntil;
    w.condition = std::move(condition);
    return RoutineAwaiter(std::move(w));
}

RoutineAwaiter operator co_await(RoutineHandle handle) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::kRoutine;
    w.routine_id = handle.id;
    return RoutineAwaiter(std::move(w));
}

}  // namespace eng
