/*
 * Turns a label's text into styled runs on demand and keeps the last result, so setters only store
 * values and the next runs() call notices the change.
 */
#include "engine/ui/text.h"

#include "engine/resources/field_list.h"

namespace eng {

void Text::describe(FieldList<Text>& f) {
    // The font size goes through its setter, which applies the minimum of 1 to described values
    // too.
    f.add("text", &Text::text_)
        .add("font", &Text::font_)
        .add_property(
            "font_size", [](const Text& t) { return t.font_size(); },
            [](Text& t, int size) { t.set_font_size(size); })
        .add("alignment", &Text::alignment_)
        .add("rich_text", &Text::rich_text_)
        .add("shrink_to_fit", &Text::shrink_to_fit_);
    describe_graphic<Text>(f);
}

const std::vector<TextRun>& Text::runs() const {
    const glm::vec4 c = color();
    // The cache starts with size 0, which no label can have, so the first call always builds. The
    // returned reference points into the cache, and a later rebuild changes its contents.
    if (cache_.text == text_ && cache_.color == c && cache_.size == font_size_ &&
        cache_.rich == rich_text_) {
        return cache_.runs;
    }
    cache_.text = text_;
    cache_.color = c;
    cache_.size = font_size_;
    cache_.rich = rich_text_;
    cache_.runs.clear();
    if (rich_text_) {
        cache_.runs = RichText::parse(text_, c, font_size_);
    } else if (!text_.empty()) {
        TextRun run;
        run.text = text_;
        run.color = c;
        run.size = font_size_;
        cache_.runs.push_back(std::move(run));
    }
    return cache_.runs;
}

std::string Text::plain_text() const {
    std::string out;
    for (const TextRun& r : runs()) out += r.text;
    return out;
}

}  // namespace eng
