// Labels of the loaded scene as the renderer lays them out, through the real font (fontconfig +
// FreeType, no GL): where a label's glyphs land and how wide its widest line is, in reference
// units, for tests that check that a text stays inside its box and clear of its neighbours.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/render/font_locator.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace uitest {

inline bool overlap(const eng::UiRect& a, const eng::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// b lies inside a, give or take slack units: a glyph's side bearing (a "J") may reach a unit or
// two past its pen.
inline bool inside(const eng::UiRect& a, const eng::UiRect& b, float slack = 2.0f) {
    return b.x >= a.x - slack && b.y >= a.y - slack && b.x + b.width <= a.x + a.width + slack &&
           b.y + b.height <= a.y + a.height + slack;
}

inline std::string describe(const eng::UiRect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + "]";
}

class DrawnLabels {
public:
    // False when no font can be found (the caller skips).
    bool open() {
        const auto font = eng::FontLocator::find();
        return font && atlas_.open(*font);
    }
    eng::GlyphAtlas& atlas() { return atlas_; }

    struct Drawn {
        eng::UiRect box;                    // the label's box, reference units
        eng::UiRect ink;                    // the union of its glyph boxes, reference units
        float size = 0.0f;                  // the font size it is drawn at
        float line_width = 0.0f;            // the advance width of its widest line at that size
        std::vector<eng::GlyphQuad> quads;  // in the label's own coordinates
    };

    // The label on object as the UI batcher draws it (the runs its text and colour give).
    Drawn draw(const eng::GameObject& object) {
        Drawn d;
        const auto* rt = object.get_component<eng::RectTransform>();
        const auto* text = object.get_component<eng::Text>();
        if (!rt || !text) return d;
        d.box = rt->reference_rect();
        std::vector<eng::TextRun> runs =
            text->rich_text() ? text->runs() : std::vector<eng::TextRun>{};
        if (runs.empty()) runs.push_back({.text = text->text(), .color = text->color()});
        const eng::UiRect own = rt->rect();
        d.size = eng::TextLayout::drawn_font_size(atlas_, *text, runs, own);
        d.line_width = eng::TextLayout::widest_line(atlas_, runs, d.size);
        d.quads = eng::TextLayout::layout(atlas_, runs, d.size, own, text->alignment());
        glm::vec2 lo{1e9f}, hi{-1e9f};
        for (const eng::GlyphQuad& q : d.quads) {
            lo = glm::min(lo, rt->local_to_reference(q.rect.min()));
            hi = glm::max(hi, rt->local_to_reference(q.rect.max()));
        }
        if (!d.quads.empty()) d.ink = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        return d;
    }

    // The printable ASCII character with the widest advance: what a worst-case name is made of.
    char32_t widest_ascii() {
        char32_t best = U'W';
        float widest = 0.0f;
        for (char32_t c = 0x21; c < 0x7F; ++c) {
            const eng::Glyph* g = atlas_.glyph(c);
            if (g && g->advance > widest) {
                widest = g->advance;
                best = c;
            }
        }
        return best;
    }

private:
    eng::GlyphAtlas atlas_;
};

}  // namespace uitest
