/*
 * Checks and shortens UTF-8 by stepping from lead byte to lead byte. is_valid() also checks the
 * bytes in between, while cut() trusts the lead byte for the length, so text should pass
 * is_valid() first.
 */
#include "utf8_text.h"

namespace {

// Length of the sequence that starts with `lead`, 0 for a byte that cannot start one.
size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
bool second_byte_fits(unsigned char lead, unsigned char second) {
    if (lead == 0xE0) return second >= 0xA0;
    if (lead == 0xED) return second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90;
    if (lead == 0xF4) return second <= 0x8F;
    return true;
}

}  // namespace

bool Utf8Text::is_valid(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = sequence_length(lead);
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if (!is_continuation(static_cast<unsigned char>(text[i + k]))) return false;
        }
        if (length > 1 && !second_byte_fits(lead, static_cast<unsigned char>(text[i + 1]))) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string Utf8Text::cut(std::string_view text, size_t max_chars) {
    size_t i = 0;
    for (size_t chars = 0; i < text.size() && chars < max_chars; ++chars) {
        const size_t length = sequence_length(static_cast<unsigned char>(text[i]));
        // Stepping one byte past an invalid lead keeps the loop moving. For "né!" and 2
        // characters, i goes 1, then 3.
        i += length == 0 ? 1 : length;
    }
    return std::string(text.substr(0, i < text.size() ? i : text.size()));
}
