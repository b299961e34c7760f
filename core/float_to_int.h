// Float to 32-bit integer as the target hardware converts: truncation toward zero, and the most
// negative value for anything that does not fit (infinities, NaN), instead of undefined behaviour.
#pragma once

#include <cstdint>
#include <limits>

inline int32_t truncate_to_int32(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
