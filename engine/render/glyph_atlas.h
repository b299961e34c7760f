// A FreeType glyph atlas: one font rasterised at a fixed pixel size into a single-channel
// coverage image, glyphs added as text first asks for them. UI labels and 3D text scale the
// quads from this size. CPU only; the renderer uploads pixels() when dirty().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct Glyph {
    glm::vec2 size{0.0f};     // pixels at PIXEL_SIZE
    glm::vec2 bearing{0.0f};  // left edge and top edge from the pen on the baseline, pixels
    float advance = 0.0f;     // pixels
    glm::vec4 uv{0.0f};       // left u, bottom v, right u, top v
};

class GlyphAtlas {
public:
    static constexpr int PIXEL_SIZE = 48;    // pixels per em when rasterised
    static constexpr int ATLAS_SIZE = 1024;  // pixels per side
    static constexpr int PADDING = 2;        // pixels between glyphs, against bleeding

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Loads the font file; false (logged) when FreeType cannot read it.
    bool open(const std::string& font_file);
    bool is_open() const { return face_ != nullptr; }

    // The glyph for a code point, rasterised on first use. A code point the font lacks gives
    // the font's missing-glyph box; nullptr only without a font or when the atlas is full.
    const Glyph* glyph(char32_t code);
    float line_height() const { return line_height_; }  // pixels
    float ascender() const { return ascender_; }        // pixels above the baseline

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    bool dirty() const { return dirty_; }
    void clear_dirty() { dirty_ = false; }

private:
    bool place(int width, int height, int* x, int* y);

    struct FreeTypeState;
    std::unique_ptr<FreeTypeState> ft_;
    void* face_ = nullptr;
    std::map<char32_t, Glyph> glyphs_;
    std::vector<uint8_t> pixels_;
    int pen_x_ = PADDING;
    int pen_y_ = PADDING;
    int row_height_ = 0;
    float line_height_ = PIXEL_SIZE * 1.2f;
    float ascender_ = PIXEL_SIZE * 0.9f;
    bool dirty_ = true;
    bool full_logged_ = false;
};

}  // namespace eng
