// Laid-out labels kept between frames: a label is shaped and laid out again only when its
// text, sizes, box or alignment change, never because a frame passed. Colours are not part of
// the key (a fade changes them every frame); the caller paints each quad with the colour of its
// run. Owners not asked for during a frame are forgotten at its end.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/text_layout.h"

namespace eng {

class TextLayoutCache {
public:
    explicit TextLayoutCache(GlyphAtlas* atlas) : atlas_(atlas) {}

    // fresh: set when this call laid the text out (it changed, or is new).
    const LaidOutText& get(const void* owner, const std::vector<TextRun>& runs, float font_size,
                           bool shrink, const UiRect& box, TextAnchor anchor,
                           bool* fresh = nullptr);
    void end_frame();
    long layouts() const { return layouts_; }  // how many times text was laid out
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::vector<TextRun> runs;
        float font_size = 0.0f;
        bool shrink = false;
        UiRect box;
        TextAnchor anchor = TextAnchor::kUpperLeft;
        LaidOutText laid;
        uint64_t frame = 0;
    };
    static bool same_shape(const std::vector<TextRun>& a, const std::vector<TextRun>& b);

    GlyphAtlas* atlas_;
    std::unordered_map<const void*, Entry> entries_;
    uint64_t frame_ = 0;
    long layouts_ = 0;
};

}  // namespace eng
