#include "engine/render/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/platform/log.h"

namespace eng {

struct GlyphAtlas::FreeTypeState {
    FT_Library library = nullptr;
};

GlyphAtlas::GlyphAtlas()
    : ft_(std::make_unique<FreeTypeState>()),
      pixels_(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0) {
    if (FT_Init_FreeType(&ft_->library) != 0) {
        Log::error("FreeType did not start; text is not drawn");
        ft_->library = nullptr;
    }
}

GlyphAtlas::~GlyphAtlas() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (ft_->library) FT_Done_FreeType(ft_->library);
}

bool GlyphAtlas::open(const std::string& font_file) {
    if (!ft_->library) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(ft_->library, font_file.c_str(), 0, &face) != 0) {
        Log::error("Font {0} cannot be read; text is not drawn", font_file);
        return false;
    }
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    face_ = face;
    FT_Set_Pixel_Sizes(face, 0, PIXEL_SIZE);
    line_height_ = static_cast<float>(face->size->metrics.height) / 64.0f;
    ascender_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    glyphs_.clear();
    return true;
}

bool GlyphAtlas::place(int width, int height, int* x, int* y) {
    if (pen_x_ + width + PADDING > ATLAS_SIZE) {
        pen_x_ = PADDING;
        pen_y_ += row_height_ + PADDING;
        row_height_ = 0;
    }
    if (pen_y_ + height + PADDING > ATLAS_SIZE || width + 2 * PADDING > ATLAS_SIZE) return false;
    *x = pen_x_;
    *y = pen_y_;
    pen_x_ += width + PADDING;
    row_height_ = std::max(row_height_, height);
    return true;
}

const Glyph* GlyphAtlas::glyph(char32_t code) {
    if (auto it = glyphs_.find(code); it != glyphs_.end()) return &it->second;
    if (!face_) return nullptr;
    auto* face = static_cast<FT_Face>(face_);
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0 &&
        FT_Load_Glyph(face, 0, FT_LOAD_RENDER) != 0) {
        return nullptr;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    int x = 0, y = 0;
    if (w > 0 && h > 0 && !place(w, h, &x, &y)) {
        if (!full_logged_) Log::warning("Glyph atlas is full; further characters are not drawn");
        full_logged_ = true;
        return nullptr;
    }
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            pixels_[static_cast<size_t>(y + row) * ATLAS_SIZE + x + col] =
                bitmap.buffer[row * bitmap.pitch + col];
        }
    }
    Glyph g;
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.bearing = {static_cast<float>(face->glyph->bitmap_left),
                 static_cast<float>(face->glyph->bitmap_top)};
    g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    // Atlas rows run top-down like the bitmap, so the glyph's top is the smaller v.
    const float inv = 1.0f / ATLAS_SIZE;
    g.uv = {x * inv, (y + h) * inv, (x + w) * inv, y * inv};
    dirty_ = dirty_ || (w > 0 && h > 0);
    return &glyphs_.emplace(code, g).first->second;
}

}  // namespace eng
