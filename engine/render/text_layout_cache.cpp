/*
 * Returns the stored layout of an owner when its inputs match, and otherwise lays the text out
 * anew. The returned reference holds until that owner is laid out again or dropped by end_frame.
 */
#include "engine/render/text_layout_cache.h"

#include <algorithm>

namespace eng {

bool TextLayoutCache::same_shape(const std::vector<TextRun>& a, const std::vector<TextRun>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const TextRun& x, const TextRun& y) {
            return x.text == y.text && x.size == y.size && x.bold == y.bold && x.italic == y.italic;
        });
}

const LaidOutText& TextLayoutCache::get(const void* owner, const std::vector<TextRun>& runs,
                                        float font_size, bool shrink, const UiRect& box,
                                        TextAnchor anchor, bool* fresh) {
    Entry& e = entries_[owner];
    const bool same = e.frame != 0 && e.font_size == font_size && e.shrink == shrink &&
                      e.box == box && e.anchor == anchor && same_shape(e.runs, runs);
    // Frame 0 marks a new entry, so stamps start at 1. An entry stamped 6 while frame_ is 5
    // survives the next end_frame, and goes at the one after unless asked for again.
    e.frame = frame_ + 1;
    if (fresh) *fresh = !same;
    if (same) return e.laid;
    e.runs = runs;
    e.font_size = font_size;
    e.shrink = shrink;
    e.box = box;
    e.anchor = anchor;
    e.laid = TextLayout::lay_out(*atlas_, runs, font_size, shrink, box, anchor);
    ++layouts_;
    return e.laid;
}

void TextLayoutCache::end_frame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& item) { return item.second.frame < frame_; });
}

}  // namespace eng
