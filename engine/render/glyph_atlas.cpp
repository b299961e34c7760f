/*
 * Rasterises glyphs when first asked for and packs them left to right in rows on coverage pages. A
 * lookup goes from character to script, face and glyph index, then to the cache keyed by face and
 * index; a miss is rendered by FreeType, given a spot by place(), copied in, and its page marked
 * dirty for upload. Cached glyphs keep their address, so returned pointers hold until one of the
 * open calls clears the cache.
 */
#include "engine/render/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/render/fontconfig_font_source.h"

namespace eng {

GlyphAtlas::GlyphAtlas(std::unique_ptr<FontSource> source, int max_pages)
    : fonts_(source ? std::move(source) : std::make_unique<FontconfigFontSource>(), PIXEL_SIZE),
      max_pages_(std::max(1, max_pages)) {
    pages_.push_back({std::vector<uint8_t>(static_cast<size_t>(PAGE_SIZE) * PAGE_SIZE, 0)});
}

bool GlyphAtlas::open(const std::string& font_file) {
    // The keys are face numbers, which may mean other faces after opening.
    glyphs_.clear();
    return fonts_.open(font_file);
}

bool GlyphAtlas::open_default() {
    glyphs_.clear();
    return fonts_.open_default();
}

const std::vector<uint8_t>& GlyphAtlas::pixels(int page) const {
    return pages_.at(static_cast<size_t>(page)).pixels;
}

bool GlyphAtlas::dirty(int page) const {
    return pages_.at(static_cast<size_t>(page)).dirty;
}

void GlyphAtlas::clear_dirty(int page) {
    pages_.at(static_cast<size_t>(page)).dirty = false;
}

// On a fresh page a 30 by 40 glyph lands at (2, 2) and moves pen_x to 34; if no taller one joins
// the row, the next row starts at y = 2 + 40 + 2 = 44.
bool GlyphAtlas::place_in(Page& page, int width, int height, int* x, int* y) {
    if (page.pen_x + width + PADDING > PAGE_SIZE) {
        page.pen_x = PADDING;
        page.pen_y += page.row_height + PADDING;
        page.row_height = 0;
    }
    if (page.pen_y + height + PADDING > PAGE_SIZE) return false;
    *x = page.pen_x;
    *y = page.pen_y;
    page.pen_x += width + PADDING;
    page.row_height = std::max(page.row_height, height);
    return true;
}

bool GlyphAtlas::place(int width, int height, int* page, int* x, int* y) {
    // A 1020-pixel side just fits, as 2 + 1020 + 2 = 1024. Whatever passes here fits an empty
    // page, so the place_in on a new page succeeds.
    if (width + 2 * PADDING > PAGE_SIZE || height + 2 * PADDING > PAGE_SIZE) return false;
    if (place_in(pages_.back(), width, height, x, y)) {
        *page = page_count() - 1;
        return true;
    }
    if (page_count() >= max_pages_) return false;
    pages_.push_back({std::vector<uint8_t>(static_cast<size_t>(PAGE_SIZE) * PAGE_SIZE, 0)});
    *page = page_count() - 1;
    return place_in(pages_.back(), width, height, x, y);
}

const Glyph* GlyphAtlas::glyph(int face_id, unsigned index) {
    const auto key = std::make_pair(face_id, index);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    FT_Face face = fonts_.ft_face(face_id);
    if (!face || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    int page = 0, x = 0, y = 0;
    // A space has an empty bitmap: it takes no room but is still cached for its advance.
    if (w > 0 && h > 0 && !place(w, h, &page, &x, &y)) {
        if (!full_logged_) {
            Log::warning("Glyph atlas is full ({0} pages); further characters are not drawn",
                         max_pages_);
        }
        full_logged_ = true;
        return nullptr;
    }
    Page& p = pages_[static_cast<size_t>(page)];
    for (int row = 0; row < h; ++row) {
        // The pitch is the byte distance between bitmap rows and may exceed the width.
        std::copy_n(bitmap.buffer + row * bitmap.pitch, w,
                    p.pixels.begin() + static_cast<ptrdiff_t>((y + row) * PAGE_SIZE + x));
    }
    Glyph g;
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.bearing = {static_cast<float>(face->glyph->bitmap_left),
                 static_cast<float>(face->glyph->bitmap_top)};
    // FreeType gives the advance in 26.6 fixed point: 1600 means 25 pixels.
    g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    // Page rows run top-down like the bitmap, so the glyph's top is the smaller v.
    const float inv = 1.0f / PAGE_SIZE;
    g.uv = {x * inv, (y + h) * inv, (x + w) * inv, y * inv};
    g.page = page;
    p.dirty = p.dirty || (w > 0 && h > 0);
    return &glyphs_.emplace(key, g).first->second;
}

const Glyph* GlyphAtlas::glyph(char32_t code) {
    const auto script =
        static_cast<uint32_t>(hb_unicode_script(hb_unicode_funcs_get_default(), code));
    const int face = fonts_.face_for(code, script);
    // Face 0 is the leading face, the one replacement_glyph() takes its index from.
    if (face == FontSet::NONE) return glyph(0, fonts_.replacement_glyph());
    return glyph(face, FT_Get_Char_Index(fonts_.ft_face(face), code));
}

}  // namespace eng
