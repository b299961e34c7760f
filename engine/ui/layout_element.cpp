/*
 * Settles an element's height from its preferred and minimum values.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/resources/field_list.h"

namespace eng {

float LayoutElement::height_for(float own_height) const {
    // A preferred height of 0 counts as set. If unset, an own height of 40 with minimum 60 gives
    // 60.
    const float preferred = preferred_height_ >= 0.0f ? preferred_height_ : own_height;
    return std::max(preferred, min_height_);
}

void LayoutElement::describe(FieldList<LayoutElement>& f) {
    f.add("min_height", &LayoutElement::min_height_)
        .add("preferred_height", &LayoutElement::preferred_height_)
        .add("ignore_layout", &LayoutElement::ignore_layout_);
}

}  // namespace eng
