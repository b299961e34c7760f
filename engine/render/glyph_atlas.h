// A FreeType glyph atlas: the faces of a FontSet rasterised at a fixed pixel size into pages of
// single-channel coverage, glyphs added as text first asks for them. A page that fills opens
// the next, up to a bound; past it a glyph is refused. UI labels and 3D text scale the quads
// from this size. CPU only; the renderer uploads a page's pixels when it is dirty.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/font_set.h"

namespace eng {

struct Glyph {
    glm::vec2 size{0.0f};     // pixels at PIXEL_SIZE
    glm::vec2 bearing{0.0f};  // left edge and top edge from the pen on the baseline, pixels
    float advance = 0.0f;     // pixels, unshaped
    glm::vec4 uv{0.0f};       // left u, bottom v, right u, top v
    int page = 0;
};

class GlyphAtlas {
public:
    static constexpr int PIXEL_SIZE = 48;   // pixels per em when rasterised
    static constexpr int PAGE_SIZE = 1024;  // pixels per side of a page
    static constexpr int PADDING = 2;       // pixels between glyphs, against bleeding
    static constexpr int MAX_PAGES = 8;     // 8 MiB of coverage: every script on one screen

    // source: where faces come from; nullptr means the installed faces (fontconfig).
    explicit GlyphAtlas(std::unique_ptr<FontSource> source = nullptr, int max_pages = MAX_PAGES);

    // Where faces come from; only before opening.
    void use_source(std::unique_ptr<FontSource> source) { fonts_.use_source(std::move(source)); }
    // The leading face from this file, the fallbacks from the source; false (logged) when
    // FreeType cannot read the file.
    bool open(const std::string& font_file);
    // Every face from the source; false (logged) when there is none.
    bool open_default();
    bool is_open() const { return fonts_.is_open(); }
    FontSet& fonts() { return fonts_; }

    // A face's glyph by index, rasterised on first use; nullptr when the atlas is full or the
    // face unreadable.
    const Glyph* glyph(int face, unsigned index);
    // A character's glyph without shaping, from the face it would draw with (the replacement
    // glyph when none has it): for measuring single characters.
    const Glyph* glyph(char32_t code);
    float line_height() const { return fonts_.line_height(); }  // pixels
    float ascender() const { return fonts_.ascender(); }        // pixels above the baseline

    int page_count() const { return static_cast<int>(pages_.size()); }
    int max_pages() const { return max_pages_; }
    const std::vector<uint8_t>& pixels(int page) const;
    bool dirty(int page) const;
    void clear_dirty(int page);

private:
    struct Page {
        std::vector<uint8_t> pixels;
        int pen_x = PADDING;
        int pen_y = PADDING;
        int row_height = 0;
        bool dirty = true;
    };
    bool place(int width, int height, int* page, int* x, int* y);
    static bool place_in(Page& page, int width, int height, int* x, int* y);

    FontSet fonts_;
    int max_pages_;
    std::map<std::pair<int, unsigned>, Glyph> glyphs_;  // (face, glyph index)
    std::vector<Page> pages_;
    bool full_logged_ = false;
};

}  // namespace eng
