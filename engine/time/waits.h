// What a routine can co_await. Game waits count scaled game time and stall at time scale 0;
// real waits count real time since start-up.
#pragma once

#include <functional>
#include <utility>

#include "engine/time/routine.h"

namespace eng {

class RoutineAwaiter {
public:
    explicit RoutineAwaiter(RoutineWait wait) : wait_(std::move(wait)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    RoutineWait wait_;
};

RoutineAwaiter next_frame();
RoutineAwaiter wait_seconds(double seconds);
RoutineAwaiter wait_real_seconds(double seconds);
RoutineAwaiter wait_until(std::function<bool()> condition);
// A started routine can be awaited through its handle.
RoutineAwaiter operator co_await(RoutineHandle handle);

}  // namespace eng
