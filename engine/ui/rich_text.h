// Label markup: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> ... </color>, <b>, <i> and
// <size=N>, nested. A tag that is malformed, names an unknown colour or has no partner is shown
// as the characters it is made of, so a bad label reads oddly but never loses text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace eng {

struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
    int size = 14;  // reference pixels
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
    // Runs in reading order; adjacent runs of one style are merged, empty ones left out. A
    // colour tag replaces the base colour, its alpha scaled by the base alpha (fades still work).
    static std::vector<TextRun> parse(std::string_view text, const glm::vec4& base_color,
                                      int base_size);
    // "#RRGGBB", "#RRGGBBAA" or a colour name; nothing when it is neither.
    static std::optional<glm::vec4> parse_color(std::string_view value);
};

}  // namespace eng
