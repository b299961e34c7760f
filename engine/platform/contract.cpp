#include "engine/platform/contract.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {
namespace {

// Starts at 1 so that a site's zero means "not reported yet".
std::atomic<unsigned>& report_epoch() {
    static std::atomic<unsigned> epoch{1};
    return epoch;
}

std::string describe(const Contract::Site& site, std::string_view message) {
    return fmt::format("Contract broken at {0}:{1}: {2}: {3}", site.file, site.line, site.condition,
                       message);
}

}  // namespace

void Contract::broken(Site& site, std::string_view message) {
    const std::string line = describe(site, message);
    if constexpr (stops()) {
        // Straight to stderr: a test's log sink must not swallow the reason for the stop.
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::abort();
    }
    const unsigned epoch = report_epoch().load(std::memory_order_relaxed);
    if (site.reported_epoch.exchange(epoch, std::memory_order_relaxed) == epoch) return;
    Log::error("{0}; carrying on with the fallback (reported once)", line);
}

void Contract::reset_reports() {
    report_epoch().fetch_add(1, std::memory_order_relaxed);
}

}  // namespace eng
