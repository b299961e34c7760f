#include "engine/render/text_layout.h"

#include <algorithm>

namespace eng {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

struct Char {
    char32_t code;
    glm::vec4 color;
};

int column(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}

int row(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}

float scale_of(float font_size) {
    return font_size / static_cast<float>(GlyphAtlas::PIXEL_SIZE);
}

}  // namespace

float TextLayout::widest_line(GlyphAtlas& atlas, const std::vector<TextRun>& runs,
                              float font_size) {
    float widest = 0.0f;
    float width = 0.0f;
    for (const TextRun& run : runs) {
        for (char32_t code : decode_utf8(run.text)) {
            if (code == U'\n') {
                widest = std::max(widest, width);
                width = 0.0f;
            } else if (code != U'\r') {
                if (const Glyph* g = atlas.glyph(code)) width += g->advance;
            }
        }
    }
    return std::max(widest, width) * scale_of(font_size);
}

float TextLayout::drawn_font_size(GlyphAtlas& atlas, const Text& text,
                                  const std::vector<TextRun>& runs, const UiRect& box) {
    const auto size = static_cast<float>(text.font_size());
    if (!text.shrink_to_fit()) return size;
    const float width = widest_line(atlas, runs, size);
    // Widths grow in step with the size, so one division finds the fit.
    if (width <= box.width || width <= 0.0f) return size;
    return size * std::max(box.width, 0.0f) / width;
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
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(REPLACEMENT);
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
    std::vector<std::vector<Char>> lines(1);
    for (const TextRun& run : runs) {
        for (char32_t code : decode_utf8(run.text)) {
            if (code == U'\n') {
                lines.emplace_back();
            } else if (code != U'\r') {
                lines.back().push_back({code, run.color});
            }
        }
    }
    const float scale = scale_of(font_size);
    const float line_height = atlas.line_height() * scale;
    const float block_height = line_height * static_cast<float>(lines.size());
    // The first baseline sits one ascender below the block's top.
    float top = box.y + box.height;
    if (row(anchor) == 1) top = box.y + (box.height + block_height) * 0.5f;
    if (row(anchor) == 2) top = box.y + block_height;
    float baseline = top - atlas.ascender() * scale;

    std::vector<GlyphQuad> out;
    for (const auto& line : lines) {
        float width = 0.0f;
        for (const Char& c : line) {
            if (const Glyph* g = atlas.glyph(c.code)) width += g->advance * scale;
        }
        float pen = box.x;
        if (column(anchor) == 1) pen = box.x + (box.width - width) * 0.5f;
        if (column(anchor) == 2) pen = box.x + box.width - width;
        for (const Char& c : line) {
            const Glyph* g = atlas.glyph(c.code);
            if (!g) continue;
            if (g->size.x > 0.0f && g->size.y > 0.0f) {
                const UiRect r{pen + g->bearing.x * scale,
                               baseline + (g->bearing.y - g->size.y) * scale, g->size.x * scale,
                               g->size.y * scale};
                out.push_back({r, g->uv, c.color});
            }
            pen += g->advance * scale;
        }
        baseline -= line_height;
    }
    return out;
}

}  // namespace eng
