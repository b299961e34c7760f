// The screens' "{0:0}" number texts: the value rounded to a whole number (halves away from zero)
// in place of the first "{0:0}" of the format.
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <string_view>

inline std::string format_whole_number(std::string_view format, double value) {
    constexpr std::string_view SLOT = "{0:0}";
    std::string out(format);
    const size_t at = out.find(SLOT);
    if (at == std::string::npos) return out;
    // Printed from the double: a value beyond 64 bits (a tampered record) shows as it is.
    const double rounded = std::isfinite(value) ? std::round(value) : 0.0;
    out.replace(at, SLOT.size(), fmt::format("{:.0f}", rounded == 0.0 ? 0.0 : rounded));
    return out;
}
