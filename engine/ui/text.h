// A text label drawn in its RectTransform's box. With rich text on, <color=...> markup in the
// text is styling, not characters; the raw text is kept as set. With shrink to fit on, a line
// wider than the box is drawn at the smaller size that fits it (never larger than font_size), so
// a label of outside text (a nickname, a distance) cannot run into its neighbours.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component_of.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace eng {

template <class T>
class FieldList;

enum class TextAnchor {
    kUpperLeft,
    kUpperCenter,
    kUpperRight,
    kMiddleLeft,
    kMiddleCenter,
    kMiddleRight,
    kLowerLeft,
    kLowerCenter,
    kLowerRight
};

class Text : public ComponentOf<Text>, public Graphic {
public:
    Text() { set_raycast_target(false); }

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    const std::string& font() const { return font_; }
    void set_font(std::string font) { font_ = std::move(font); }
    int font_size() const { return font_size_; }
    // Sizes below 1 are raised to 1: a label never vanishes through its size.
    void set_font_size(int size) { font_size_ = size < 1 ? 1 : size; }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { alignment_ = a; }
    bool rich_text() const { return rich_text_; }
    void set_rich_text(bool on) { rich_text_ = on; }
    bool shrink_to_fit() const { return shrink_to_fit_; }
    void set_shrink_to_fit(bool on) { shrink_to_fit_ = on; }

    // The styled pieces the renderer draws: markup parsed when rich text is on, else one run.
    const std::vector<TextRun>& runs() const;
    // What a reader sees: the text without its markup.
    std::string plain_text() const;

    static void describe(FieldList<Text>& f);

private:
    // The last parse and what it was made from; labels rarely change between frames.
    struct RunCache {
        std::string text;
        glm::vec4 color{-1.0f};
        int size = 0;
        bool rich = false;
        std::vector<TextRun> runs;
    };

    std::string text_;
    std::string font_;    // empty: the default UI font
    int font_size_ = 14;  // reference pixels
    TextAnchor alignment_ = TextAnchor::kUpperLeft;
    bool rich_text_ = true;
    bool shrink_to_fit_ = false;
    mutable RunCache cache_;
};

}  // namespace eng
