/*
 * Collects fault texts in one process-wide list, in the order they were added.
 */
#include "engine/platform/run_faults.h"

#include "engine/platform/log.h"

namespace eng {
namespace {

std::vector<std::string>& faults() {
    static std::vector<std::string> f;
    return f;
}

}  // namespace

void RunFaults::add(std::string what) {
    // Logged first, because the move below gives the text away.
    Log::error("{0}", what);
    faults().push_back(std::move(what));
}

const std::vector<std::string>& RunFaults::all() {
    return faults();
}

void RunFaults::clear() {
    faults().clear();
}

}  // namespace eng
