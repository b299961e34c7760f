#pragma once
// The little UTF-8 the server needs: nicknames arrive as UTF-8 and are capped by characters.
#include <cstddef>
#include <string>
#include <string_view>

class Utf8Text {
public:
    // Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values past
    // U+10FFFF.
    static bool is_valid(std::string_view text);
    // The first `max_chars` characters of valid UTF-8 text.
    static std::string cut(std::string_view text, size_t max_chars);
};
