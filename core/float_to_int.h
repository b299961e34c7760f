// Float to 32- or 64-bit integer for gold and seconds: truncation toward zero, saturating at the
// ends of the range (NaN gives 0). A paid amount must never flip sign on an out-of-range value.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t saturate_to_int32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline int64_t saturate_to_int64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}
