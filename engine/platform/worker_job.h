// Work too slow for a frame (decoding a downloaded picture) on a thread of its own: the main
// thread starts it, looks once a frame whether it is done and takes the result. The engine's
// one place for threads; the work may touch nothing the main thread uses. A job dropped
// unfinished waits for its work, which must therefore be bounded.
//
// Headless frames are simulated as fast as the machine runs them, so there a look waits for the
// work: the frame a result arrives in stays the same from run to run.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <utility>

namespace eng {

class WorkerJobs {
public:
    static bool wait_on_look();
    static void set_wait_on_look(bool wait);
};

template <class T>
class WorkerJob {
public:
    // Runs at once on the calling thread when no thread can be had.
    explicit WorkerJob(std::function<T()> work)
        : result_(std::async(std::launch::async | std::launch::deferred, std::move(work))) {}

    // Never blocks in a window run (a job that could get no thread runs now).
    bool done() const {
        if (WorkerJobs::wait_on_look()) result_.wait();
        const std::future_status status = result_.wait_for(std::chrono::seconds(0));
        if (status == std::future_status::deferred) result_.wait();
        return status != std::future_status::timeout;
    }
    // Once, after done().
    T take() { return result_.get(); }

private:
    std::future<T> result_;
};

}  // namespace eng
