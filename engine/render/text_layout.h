// Lays out text as glyph quads in a box (y up), aligned by a TextAnchor. Lines break at '\n';
// each line is shaped (bidi order, kerning, joining, clusters) and its glyphs take the colour of
// the run their cluster starts in. Used by UI labels (box in reference pixels) and 3D text (box
// in world units round the object).
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/glyph_atlas.h"
#include "engine/render/text_shaper.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace eng {

struct GlyphQuad {
    UiRect rect;
    glm::vec4 uv{0.0f};  // left u, bottom v, right u, top v
    glm::vec4 color{1.0f};
    int page = 0;  // the atlas page uv is on
    int run = 0;   // the run its colour came from
};

struct LaidOutText {
    std::vector<GlyphQuad> quads;
    float font_size = 0.0f;  // the size drawn at
    bool complete = true;    // false: the atlas had no room for some glyphs
};

class TextLayout {
public:
    // font_size: the em height in the box's units.
    static std::vector<GlyphQuad> layout(GlyphAtlas& atlas, const std::vector<TextRun>& runs,
                                         float font_size, const UiRect& box, TextAnchor anchor);
    // The text shaped once, drawn at font_size or, with shrink, at the smaller size at which
    // its widest line fits the box's width.
    static LaidOutText lay_out(GlyphAtlas& atlas, const std::vector<TextRun>& runs, float font_size,
                               bool shrink, const UiRect& box, TextAnchor anchor);
    // The size a label is drawn at: its font size, or with shrink to fit the smaller size at
    // which its widest line is no wider than the box.
    static float drawn_font_size(GlyphAtlas& atlas, const Text& text,
                                 const std::vector<TextRun>& runs, const UiRect& box);
    // The advance width of the widest line at font_size.
    static float widest_line(GlyphAtlas& atlas, const std::vector<TextRun>& runs, float font_size);
    // Code points of UTF-8 text; a broken sequence reads as U+FFFD and decoding goes on.
    static std::u32string decode_utf8(const std::string& text);
};

}  // namespace eng
