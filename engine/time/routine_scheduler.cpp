/*
 * Owns the frames of started routines and drives them: start runs a routine at once to its first
 * wait, and resume_all steps those whose wait is over. Stopping marks the record and destroys its
 * frame, but for a routine that is running, step does this once resume returns. Stopped records
 * stay in the list until sweep finds that nobody is walking it.
 */
#include "engine/time/routine_scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/component.h"
#include "engine/time/time.h"

namespace eng {
namespace {

// Slack for comparing accumulated frame times with a wait's end.
constexpr double WAIT_EPSILON = 1e-6;

}  // namespace

struct RoutineScheduler::Record {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    bool running = false;  // inside resume(): cannot be destroyed yet
    bool stopped = false;
};

struct RoutineScheduler::State {
    // Held by pointer so that a Record& stays valid when a routine starts another and the vector
    // grows.
    std::vector<std::unique_ptr<Record>> records;
    uint64_t next_id = 1;
    int iterating = 0;  // records are only erased when nobody walks the list
};

RoutineScheduler::State& RoutineScheduler::state() {
    static State s;
    return s;
}

// Skips stopped records, so a finished, a stopped and an unknown id all give nullptr.
RoutineScheduler::Record* RoutineScheduler::find(uint64_t id) {
    for (auto& r : state().records) {
        if (r->id == id && !r->stopped) return r.get();
    }
    return nullptr;
}

// Clears handle and owner as it goes, so a second call neither destroys the frame twice nor lowers
// the owner's count again.
void RoutineScheduler::release(Record& r) {
    if (r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
    if (r.owner) {
        --r.owner->routine_count_;
        r.owner = nullptr;
    }
}

void RoutineScheduler::stop_record(Record& r) {
    if (r.stopped) return;
    r.stopped = true;
    // The child's id lives in the promise, so it must be read before release destroys the frame.
    const uint64_t child = r.handle ? r.handle.promise().nested_child : 0;
    if (!r.running) release(r);
    if (child) {
        if (Record* c = find(child)) stop_record(*c);
    }
}

// Runs the routine to its next wait; frees it when it finished or was stopped meanwhile.
void RoutineScheduler::step(Record& r) {
    r.running = true;
    // Being resumed means that an earlier nested await is over; the body sets this again if it
    // awaits another routine.
    r.handle.promise().nested_child = 0;
    r.handle.resume();
    r.running = false;
    const bool finished = r.handle.done();
    if (finished) r.stopped = true;
    // Also covers a routine that was stopped from inside its own body, where stop_record had to
    // leave the frame alone.
    if (r.stopped) release(r);
    if (finished) resume_waiters(r.id);
}

// A routine awaiting one that just finished goes on in the same frame.
void RoutineScheduler::resume_waiters(uint64_t finished_id) {
    auto& records = state().records;
    // The size is read again on each pass because a stepped waiter can start routines and so
    // append records.
    for (size_t i = 0; i < records.size(); ++i) {
        Record& w = *records[i];
        if (w.stopped || w.running) continue;
        const RoutineWait& wait = w.handle.promise().wait;
        // A parent that began waiting in frame 5 on a child ending in frame 7 continues in frame
        // 7, even if its record comes before the child's and resume_all has already passed it.
        if (wait.kind == RoutineWait::Kind::kRoutine && wait.routine_id == finished_id &&
            Time::frame_count() > wait.after_frame) {
            step(w);
        }
    }
}

bool RoutineScheduler::wait_over(const RoutineWait& w) {
    if (Time::frame_count() <= w.after_frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::kNextFrame:
            return true;
        case RoutineWait::Kind::kGameTime:
            return Time::time() + WAIT_EPSILON >= w.until;
        case RoutineWait::Kind::kRealTime:
            return Time::real_time_since_startup() + WAIT_EPSILON >= w.until;
        case RoutineWait::Kind::kUntil:
            return !w.condition || w.condition();
        case RoutineWait::Kind::kRoutine:
            // Catches what resume_waiters does not: a child that was stopped, or one that finished
            // in the frame the wait began.
            return find(w.routine_id) == nullptr;
    }
    return true;
}

void RoutineScheduler::sweep() {
    if (state().iterating > 0) return;
    std::erase_if(state().records, [](const auto& r) { return r->stopped && !r->running; });
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto record = std::make_unique<Record>();
    record->id = state().next_id++;
    record->owner = owner;
    record->handle = h;
    h.promise().owner = owner;
    h.promise().id = record->id;
    ++owner->routine_count_;
    Record* r = record.get();
    state().records.push_back(std::move(record));
    const RoutineHandle handle{r->id};
    // Raised so that a stop called from the body cannot sweep this record away while step still
    // uses it.
    ++state().iterating;
    step(*r);
    --state().iterating;
    sweep();
    return handle;
}

void RoutineScheduler::stop(Component* owner, RoutineHandle handle) {
    Record* r = find(handle.id);
    // A handle only works together with the owner that started the routine.
    if (!r || r->owner != owner) return;
    stop_record(*r);
    sweep();
}

void RoutineScheduler::stop_all(Component* owner) {
    for (auto& r : state().records) {
        if (r->owner == owner && !r->stopped) stop_record(*r);
    }
    sweep();
}

bool RoutineScheduler::is_running(RoutineHandle handle) {
    return find(handle.id) != nullptr;
}

void RoutineScheduler::resume_all() {
    auto& records = state().records;
    ++state().iterating;
    // Routines started meanwhile have already run to their first wait; they resume next frame.
    const size_t n = records.size();
    for (size_t i = 0; i < n; ++i) {
        Record& r = *records[i];
        // The stopped test must come first: a released record has no handle to read a wait from.
        if (r.stopped || r.running || !wait_over(r.handle.promise().wait)) continue;
        step(r);
    }
    --state().iterating;
    sweep();
}

void RoutineScheduler::clear() {
    for (auto& r : state().records) {
        r->stopped = true;
        release(*r);
    }
    state().records.clear();
}

int RoutineScheduler::running_count() {
    return static_cast<int>(std::count_if(state().records.begin(), state().records.end(),
                                          [](const auto& r) { return !r->stopped; }));
}

}  // namespace eng
