/*
 * Turns coloured text runs into placed glyph quads. shape splits the decoded text into lines and
 * shapes each one at the atlas's own pixel size; widths stay in that unit until scale_of converts
 * them to the box's units. lay_out then picks the size, finds the block's top from the anchor and
 * walks a pen along each baseline. The measuring functions go through the same shape and scale
 * steps, so their results agree with what lay_out draws.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace eng {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// text and runs grow together, one entry per character, so a glyph's cluster index into text also
// finds its run.
struct Line {
    std::u32string text;
    std::vector<int> runs;  // the run of each character
    std::vector<ShapedGlyph> glyphs;
    float width = 0.0f;  // pixels at the atlas's size
};

// Relies on TextAnchor being numbered row by row in threes: value 5 gives column 2 here and row 1
// below.
int column(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}

int row(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}

float scale_of(float font_size) {
    return font_size / static_cast<float>(GlyphAtlas::PIXEL_SIZE);
}

std::vector<Line> shape(GlyphAtlas& atlas, const std::vector<TextRun>& runs) {
    // Starting with one line means empty text still counts as one line of height, and text ending
    // in a line break has an empty last line.
    std::vector<Line> lines(1);
    for (size_t r = 0; r < runs.size(); ++r) {
        for (char32_t code : TextLayout::decode_utf8(runs[r].text)) {
            if (code == U'\n') {
                lines.emplace_back();
            } else if (code != U'\r') {
                lines.back().text.push_back(code);
                lines.back().runs.push_back(static_cast<int>(r));
            }
        }
    }
    // Shaped only once all runs are split up, since a line can hold characters of several runs,
    // and kerning or joining may cross their borders.
    for (Line& line : lines) {
        line.glyphs = TextShaper::shape_line(atlas.fonts(), line.text);
        for (const ShapedGlyph& g : line.glyphs) line.width += g.advance;
    }
    return lines;
}

float widest(const std::vector<Line>& lines) {
    float out = 0.0f;
    for (const Line& line : lines) out = std::max(out, line.width);
    return out;
}

float fitted_size(float size, bool shrink, float widest_px, const UiRect& box) {
    const float width = widest_px * scale_of(size);
    // Widths grow in step with the size, so one division finds the fit.
    if (!shrink || width <= box.width || width <= 0.0f) return size;
    // Size 40 with a width of 200 in a box 150 wide gives 40 * 150 / 200 = 30; a negative box
    // width counts as 0.
    return size * std::max(box.width, 0.0f) / width;
}

}  // namespace

float TextLayout::widest_line(GlyphAtlas& atlas, const std::vector<TextRun>& runs,
                              float font_size) {
    return widest(shape(atlas, runs)) * scale_of(font_size);
}

float TextLayout::drawn_font_size(GlyphAtlas& atlas, const Text& text,
                                  const std::vector<TextRun>& runs, const UiRect& box) {
    const auto size = static_cast<float>(text.font_size());
    if (!text.shrink_to_fit()) return size;
    return fitted_size(size, true, widest(shape(atlas, runs)), box);
}

std::u32string TextLayout::decode_utf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        // A stray continuation byte, or a lead byte whose sequence would run past the end, costs
        // one replacement and one byte.
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, leaving 2; the
        // loop then makes 0x82 and 0x20AC.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(REPLACEMENT);
            // Steps over the lead byte alone, so the bytes after it are decoded afresh: C3 41
            // gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<GlyphQuad> TextLayout::layout(GlyphAtlas& atlas, const std::vector<TextRun>& runs,
                                          float font_size, const UiRect& box, TextAnchor anchor) {
    return lay_out(atlas, runs, font_size, false, box, anchor).quads;
}

LaidOutText TextLayout::lay_out(GlyphAtlas& atlas, const std::vector<TextRun>& runs,
                                float font_size, bool shrink, const UiRect& box,
                                TextAnchor anchor) {
    const std::vector<Line> lines = shape(atlas, runs);
    LaidOutText out;
    out.font_size = fitted_size(font_size, shrink, widest(lines), box);
    const float scale = scale_of(out.font_size);
    const float line_height = atlas.line_height() * scale;
    const float block_height = line_height * static_cast<float>(lines.size());
    // The first baseline sits one ascender below the block's top.
    float top = box.y + box.height;
    // Box y 0, height 100 and a block of 40 give a top of 70, so the block fills 30 to 70.
    if (row(anchor) == 1) top = box.y + (box.height + block_height) * 0.5f;
    if (row(anchor) == 2) top = box.y + block_height;
    float baseline = top - atlas.ascender() * scale;

    for (const Line& line : lines) {
        const float width = line.width * scale;
        float pen = box.x;
        if (column(anchor) == 1) pen = box.x + (box.width - width) * 0.5f;
        if (column(anchor) == 2) pen = box.x + box.width - width;
        for (const ShapedGlyph& s : line.glyphs) {
            const Glyph* g = atlas.glyph(s.face, s.index);
            if (!g) {
                // The pen still moves on below, so the glyphs that do have room keep their places.
                out.complete = false;
            } else if (g->size.x > 0.0f && g->size.y > 0.0f) {
                const int run = line.runs.empty()
                                    ? 0
                                    : line.runs[std::min<size_t>(s.cluster, line.runs.size() - 1)];
                const UiRect r{pen + (s.x_offset + g->bearing.x) * scale,
                               baseline + (s.y_offset + g->bearing.y - g->size.y) * scale,
                               g->size.x * scale, g->size.y * scale};
                out.quads.push_back({r, g->uv, runs[static_cast<size_t>(run)].color, g->page, run});
            }
            pen += s.advance * scale;
        }
        baseline -= line_height;
    }
    return out;
}

}  // namespace eng
