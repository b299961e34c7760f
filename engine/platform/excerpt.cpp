/*
 * Copies outside text for a log line in two steps: it picks a cut that does not split a character,
 * then walks the kept bytes and escapes controls and backslashes.
 */
#include "engine/platform/excerpt.h"

#include <fmt/format.h>

namespace eng {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so only the top two bits count.
bool continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// "\n", "\x07", ...: a C0 control or DEL as a reader of the log expects it.
void append_escaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        // Doubled so that a backslash and an n in the text cannot be taken for an escaped newline.
        case '\\':
            out += "\\\\";
            return;
        default:
            out += fmt::format("\\x{:02x}", c);
    }
}

}  // namespace

std::string excerpt(std::string_view text) {
    size_t keep = text.size();
    if (keep > EXCERPT_MAX_BYTES) {
        keep = EXCERPT_MAX_BYTES;
        while (keep > 0 && continuation_byte(text[keep])) --keep;
    }
    std::string out;
    out.reserve(keep);
    for (size_t i = 0; i < keep; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls (U+0080..U+009F, "\xc2\x80".."\xc2\x9f") some terminals obey as well.
        const auto next = i + 1 < keep ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += fmt::format("\\u{:04x}", next);
            ++i;
        } else if (c < 0x20 || c == 0x7F || c == '\\') {
            append_escaped(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (keep < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace eng
