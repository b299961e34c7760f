// Step routines: C++20 coroutines owned by a component and resumed once per frame in the
// routines stage. A routine body is `eng::Routine run() { ...; co_await eng::next_frame(); }`.
// Awaitables are in engine/time/waits.h. Every wait lasts at least until the next frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { kNextFrame, kGameTime, kRealTime, kUntil, kRoutine };
    Kind kind = Kind::kNextFrame;
    int64_t after_frame = 0;  // never resumes in the frame it suspended in
    double until = 0.0;       // seconds of game or real time
    std::function<bool()> condition;
    uint64_t routine_id = 0;  // routine awaited
};

// Identifies a started routine; empty (id 0) when starting failed. Awaitable: waits until that
// routine has finished or been stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        RoutineWait wait;
        Component* owner = nullptr;
        uint64_t id = 0;
        uint64_t nested_child = 0;  // a routine awaited with co_await, stopped along with us
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

    // `co_await other_routine()` runs it under the same owner and waits for it to finish.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent);
        void await_resume() const noexcept {}
        ~NestedAwaiter();
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{release()}; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace eng
