#include "engine/ui/text.h"

#include "engine/resources/field_list.h"

namespace eng {

void Text::describe(FieldList<Text>& f) {
    f.add("text", &Text::text_)
        .add("font", &Text::font_)
        .add_property(
            "font_size", [](const Text& t) { return t.font_size(); },
            [](Text& t, int size) { t.set_font_size(size); })
        .add("alignment", &Text::alignment_)
        .add("rich_text", &Text::rich_text_);
    describe_graphic<Text>(f);
}

}  // namespace eng
