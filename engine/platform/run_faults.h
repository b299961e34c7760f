// What a run could not do although it kept playing: a save, an output file, a setting.
// The process reports them at the end and exits non-zero, so scripts never mistake a
// half-done run for a good one.
#pragma once

#include <string>
#include <vector>

namespace eng {

class RunFaults {
public:
    // Records one fault and logs it as an error line.
    static void add(std::string what);
    static const std::vector<std::string>& all();
    static bool any() { return !all().empty(); }
    static void clear();
};

}  // namespace eng
