// Sizes a layout group gives this element instead of its own box: the minimum and preferred
// height (negative: not set), or no place in the layout at all.
#pragma once

#include "engine/scene/component_of.h"

namespace eng {

template <class T>
class FieldList;

class LayoutElement final : public ComponentOf<LayoutElement> {
public:
    float min_height() const { return min_height_; }
    void set_min_height(float h) { min_height_ = h; }
    float preferred_height() const { return preferred_height_; }
    void set_preferred_height(float h) { preferred_height_ = h; }
    bool ignore_layout() const { return ignore_layout_; }
    void set_ignore_layout(bool ignore) { ignore_layout_ = ignore; }

    // The height a vertical layout gives an element whose own box is own_height tall.
    float height_for(float own_height) const;

    static void describe(FieldList<LayoutElement>& f);

private:
    float min_height_ = -1.0f;        // reference units
    float preferred_height_ = -1.0f;  // reference units
    bool ignore_layout_ = false;
};

}  // namespace eng
