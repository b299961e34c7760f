/*
 * Formats and parses numbers independently of the process locale's grouping, for the texts of the
 * save files. Floats are formatted by letting snprintf round to seven digits in exponent form and
 * then laying out those digits by hand. Parsing trims blanks and one plus sign, then requires
 * std::from_chars to consume the entire rest, so partial numbers and overflows come back as
 * nothing.
 */
#include "data/invariant_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int SIGNIFICANT_DIGITS = 7;
constexpr int EXPONENT_FORM_FROM = 7;    // decimal exponent at which the exponent form starts
constexpr int EXPONENT_FORM_BELOW = -4;  // ... and below which it starts again (1e-4)

// The blanks are listed by hand because std::isspace depends on the C locale.
std::string_view trim_blanks(std::string_view text) {
    const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Splits a leading sign off; from_chars takes "-" but not "+".
std::string_view strip_plus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this, "+-5" would lose its plus and parse as -5; the empty result makes the
        // callers fail instead.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
    }
    return text;
}

template <class Int>
std::optional<Int> parse_integer(std::string_view text) {
    text = strip_plus(trim_blanks(text));
    if (text.empty()) return std::nullopt;
    Int value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // The pointer test rejects trailing text such as "12a", where from_chars reports success after
    // 12; the error code covers values too large for the type.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// At least one digit always stays, since format_float reads the first one.
void drop_trailing_zeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string InvariantNumber::format_int(int64_t value) {
    return std::to_string(value);
}

std::string InvariantNumber::format_float(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal here, so it is written "0" and not "-0".
    if (value == 0.0f) return "0";

    // "%.6e" gives exactly seven significant digits, correctly rounded.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*e", SIGNIFICANT_DIGITS - 1, static_cast<double>(value));
    std::string_view s(buf);
    const bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    const size_t e_pos = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e_pos)) {
        if (c != '.') digits.push_back(c);
    }
    // The exponent is taken from the rounded text, so it already includes any carry that rounding
    // caused; atoi accepts its sign and leading zero, "+07" giving 7.
    const int exponent = std::atoi(std::string(s.substr(e_pos + 1)).c_str());
    drop_trailing_zeros(digits);

    std::string out = negative ? "-" : "";
    // 12345678 is rounded to the digits 1234568 with exponent 7 and becomes "1.234568E+07".
    if (exponent >= EXPONENT_FORM_FROM || exponent < EXPONENT_FORM_BELOW) {
        out += digits.front();
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exp_text[16];
        std::snprintf(exp_text, sizeof exp_text, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        return out + exp_text;
    }
    if (exponent < 0) {
        // 0.00123 has digits "123" and exponent -3, so two zeros follow the point: "0.00123".
        return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    const auto int_digits = static_cast<size_t>(exponent + 1);
    // 1200 has digits "12" and exponent 3, so it needs four integer digits and gets two zeros
    // back. 12.5 has digits "125" and exponent 1, so it falls through and is split after two
    // digits.
    if (digits.size() <= int_digits)
        return out + digits + std::string(int_digits - digits.size(), '0');
    return out + digits.substr(0, int_digits) + "." + digits.substr(int_digits);
}

std::optional<int32_t> InvariantNumber::parse_int32(std::string_view text) {
    return parse_integer<int32_t>(text);
}

std::optional<int64_t> InvariantNumber::parse_int64(std::string_view text) {
    return parse_integer<int64_t>(text);
}

std::optional<float> InvariantNumber::parse_float(std::string_view text) {
    text = strip_plus(trim_blanks(text));
    if (text.empty()) return std::nullopt;
    // The plus sign is already gone, so "+Infinity" is accepted too.
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    // Only plain decimal forms: no hex, no "inf"/"nan" spellings from_chars would take.
    for (char c : text) {
        const bool ok =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!ok) return std::nullopt;
    }
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Out of the float range is a failure, as the original reader treats it.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
