#include "engine/platform/excerpt.h"

namespace eng {
namespace {

bool continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

}  // namespace

std::string excerpt(std::string_view text) {
    size_t keep = text.size();
    if (keep > EXCERPT_MAX_BYTES) {
        keep = EXCERPT_MAX_BYTES;
        while (keep > 0 && continuation_byte(text[keep])) --keep;
    }
    std::string out(text.substr(0, keep));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20u || c == 0x7F) c = '?';
    }
    if (keep < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace eng
