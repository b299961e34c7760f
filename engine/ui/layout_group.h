// What the layout components share: they place their active children (those without an
// ignoring LayoutElement) in their own box, every late update and whenever asked, and can size
// their own box's height to fit the children (a scroll list's content).
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"

namespace eng {

struct Padding {
    float left = 0.0f;  // reference units, each
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup {
public:
    virtual ~LayoutGroup() = default;
    // Places the children now.
    virtual void layout() = 0;
    // The height that fits every laid-out child with the padding.
    virtual float preferred_height() const = 0;

    // Lays out whatever layout group c's object has; false when it has none.
    static bool layout_object_of(const Component& c);

protected:
    // The children this group places, in sibling order.
    static std::vector<RectTransform*> laid_out_children(const Component& owner);
    // Sets owner's height to h; its pivot stays put, so a box pivoted on top grows downwards.
    static void fit_box_height(RectTransform& owner, float h);
};

}  // namespace eng
