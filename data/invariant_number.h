// Culture-free number texts for the save files: "-" for negatives, "." as the point, no grouping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class InvariantNumber {
public:
    static std::string format_int(int64_t value);
    // At most 7 significant digits, trailing zeros dropped; exponent form ("1.234568E+07") from
    // 1e7 up and below 1e-4, as the save files have always held them.
    static std::string format_float(float value);

    // Decimal integers with optional surrounding blanks and sign; nothing when the text is not
    // a number or does not fit the type.
    static std::optional<int32_t> parse_int32(std::string_view text);
    static std::optional<int64_t> parse_int64(std::string_view text);
    // Decimal number with optional point and exponent; "Infinity", "-Infinity" and "NaN" too.
    static std::optional<float> parse_float(std::string_view text);
};
