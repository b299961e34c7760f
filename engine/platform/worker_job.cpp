/*
 * Keeps one process-wide atomic flag that says whether looking at a worker job waits for its work.
 */
#include "engine/platform/worker_job.h"

#include <atomic>

namespace eng {
namespace {

std::atomic<bool>& waits() {
    static std::atomic<bool> wait{false};
    return wait;
}

}  // namespace

bool WorkerJobs::wait_on_look() {
    return waits().load();
}

void WorkerJobs::set_wait_on_look(bool wait) {
    waits().store(wait);
}

}  // namespace eng
