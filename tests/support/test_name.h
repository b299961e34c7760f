// Readable names for parameterized cases, so a failure names its case rather than an index.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

// Letters and digits kept, every other run of characters one underscore; a minus sign in front
// of a number is spelled out, so "-5" and "5" stay apart.
inline std::string test_name(std::string_view text) {
    std::string out;
    bool gap = false;
    const auto is_alnum = [&](size_t i) {
        return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i])) != 0;
    };
    const auto is_digit = [&](size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const bool minus = text[i] == '-' && is_digit(i + 1) && (i == 0 || !is_alnum(i - 1));
        if (!is_alnum(i) && !minus) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out += '_';
        gap = false;
        if (minus) {
            out += "minus";
            gap = true;
        } else {
            out += text[i];
        }
    }
    return out.empty() ? "empty" : out;
}
