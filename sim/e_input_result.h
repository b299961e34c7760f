// The grade of a tap on the gear gauge, from the plain shift to the last-moment one.
#pragma once

#include <cstdint>

enum class eInputResult : int32_t {
    kError = -1,  // no tap graded yet
    kOk = 0,
    kGood = 1,
    kPerfect = 2,
    kCrazy = 3,
};
