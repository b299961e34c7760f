/*
 * Converts a distance between its text and whole hundredths using integer arithmetic alone, so no
 * value passes through floating point and none is rounded. Parsing strips a leading minus, lets
 * the helper read the digits, and only then picks the reason for a refusal. Writing splits the
 * number again into whole part and cents and is shared by both output forms.
 */
#include "rank_point.h"

#include <charconv>

namespace {

constexpr size_t MAX_INTEGER_DIGITS =
    15;  // significant ones: keeps centimetres far below int64 overflow

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Plain unsigned decimal with an optional one- or two-digit fraction; nullopt otherwise.
std::optional<int64_t> parse_unsigned_centi(std::string_view text, bool& too_long) {
    size_t i = 0;
    size_t significant = 0;  // leading zeros add nothing to the value
    int64_t whole = 0;
    while (i < text.size() && is_digit(text[i])) {
        if (whole > 0 || text[i] != '0') ++significant;
        if (significant > MAX_INTEGER_DIGITS) {
            too_long = true;
            return std::nullopt;
        }
        // With 15 digits the whole part stays below 10^15, so the final value stays below 10^17,
        // while int64 reaches about 9.2 * 10^18.
        whole = whole * 10 + (text[i] - '0');
        ++i;
    }
    if (i == 0) return std::nullopt;
    int64_t fraction = 0;
    if (i < text.size()) {
        if (text[i] != '.' && text[i] != ',') return std::nullopt;
        const std::string_view digits = text.substr(i + 1);
        if (digits.empty() || digits.size() > 2) return std::nullopt;
        for (char c : digits) {
            if (!is_digit(c)) return std::nullopt;
            fraction = fraction * 10 + (c - '0');
        }
        // One digit means tenths: "3.5" gives 3 * 100 + 50 = 350, the same as "3.50".
        if (digits.size() == 1) fraction *= 10;
    }
    return whole * 100 + fraction;
}

}  // namespace

RankPointParse RankPoint::parse(std::string_view text, int64_t max_centi) {
    if (text.empty()) return {std::nullopt, "point is empty"};
    const bool negative = text.front() == '-';
    bool too_long = false;
    const std::optional<int64_t> centi =
        parse_unsigned_centi(negative ? text.substr(1) : text, too_long);
    // An overlong number also comes back without a value, so the flag keeps it out of this branch
    // and lets it be reported as above the limit.
    if (!centi && !too_long) {
        return {std::nullopt, "point is not a number with at most two decimals"};
    }
    // Checked after the digits, so "-abc" is refused as not a number and "-5" as negative; "-0" is
    // refused here too.
    if (negative) return {std::nullopt, "point is negative"};
    if (too_long || *centi > max_centi) {
        return {std::nullopt, "point is above the limit of " + format(max_centi)};
    }
    return {centi, ""};
}

std::string RankPoint::format(int64_t centi) {
    std::string text;
    append(text, centi);
    return text;
}

// "%lld.%02lld" without printf's cost: a list writes a hundred of these.
void RankPoint::append(std::string& out, int64_t centi) {
    if (centi < 0) out += '-';
    // Negating as unsigned also works for the lowest int64, which has no positive counterpart in
    // the signed type.
    const uint64_t magnitude =
        centi < 0 ? 0 - static_cast<uint64_t>(centi) : static_cast<uint64_t>(centi);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude / 100).ptr;
    out.append(digits, end);
    const auto cents = static_cast<char>(magnitude % 100);
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
}
