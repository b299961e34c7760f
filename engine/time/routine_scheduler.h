// Keeps every running step routine in start order and resumes those whose wait is over, once
// per frame. Stopping destroys the coroutine frame (after it returns, if it is the one running).
#pragma once

#include <cstdint>

#include "engine/time/routine.h"

namespace eng {

class Component;

class RoutineScheduler {
public:
    static RoutineHandle start(Component* owner, Routine routine);
    static void stop(Component* owner, RoutineHandle handle);
    static void stop_all(Component* owner);
    static bool is_running(RoutineHandle handle);
    // The routines stage.
    static void resume_all();
    // Frees every routine (tests).
    static void clear();
    static int running_count();

private:
    struct Record;
    struct State;
    static State& state();
    static Record* find(uint64_t id);
    static void release(Record& r);
    static void stop_record(Record& r);
    static void step(Record& r);
    static void resume_waiters(uint64_t finished_id);
    static bool wait_over(const RoutineWait& w);
    static void sweep();
};

}  // namespace eng
