// One line of text turned into positioned glyphs: bidirectional order by FriBidi (a right-to-
// left name reads right to left inside a left-to-right line), split into runs of one level,
// script and face, each shaped by HarfBuzz (kerning, ligatures, Arabic joining, Thai and
// Devanagari clusters). A character no face has becomes one replacement glyph.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/font_set.h"

namespace eng {

struct ShapedGlyph {
    int face = 0;
    unsigned index = 0;  // glyph index in the face
    float advance = 0.0f;
    float x_offset = 0.0f;  // pixels at the font set's size
    float y_offset = 0.0f;  // up
    unsigned cluster = 0;   // index of the first character of its cluster in the line
    bool replacement = false;
};

class TextShaper {
public:
    // Glyphs left to right as they are drawn.
    static std::vector<ShapedGlyph> shape_line(FontSet& fonts, std::u32string_view line);
};

}  // namespace eng
