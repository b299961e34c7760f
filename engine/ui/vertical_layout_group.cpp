/*
 * Stacks a box's children downwards and can size the box to fit them. layout runs from late_update
 * and places each child anew, so changed paddings, spacing or child heights need no separate
 * notice. Both preferred_height and layout measure through child_height, which keeps the fitted
 * box and the placed rows in agreement.
 */
#include "engine/ui/vertical_layout_group.h"

#include "engine/resources/field_list.h"
#include "engine/ui/layout_element.h"

namespace eng {

void VerticalLayoutGroup::set_padding(const Padding& p) {
    padding_left_ = p.left;
    padding_right_ = p.right;
    padding_top_ = p.top;
    padding_bottom_ = p.bottom;
}

float VerticalLayoutGroup::child_height(const RectTransform& child) {
    const float own = child.rect().height;
    const auto* element = child.get_component<LayoutElement>();
    return element && element->is_active_and_enabled() ? element->height_for(own) : own;
}

float VerticalLayoutGroup::preferred_height() const {
    const auto children = laid_out_children(*this);
    float h = padding_top_ + padding_bottom_;
    for (const RectTransform* c : children) h += child_height(*c);
    // Gaps lie between children: three with spacing 8 add 16. Without the check, size() - 1 would
    // wrap round for an empty list.
    if (children.size() > 1) h += spacing_ * static_cast<float>(children.size() - 1);
    return h;
}

void VerticalLayoutGroup::layout() {
    auto* own = get_component<RectTransform>();
    if (!own) return;
    if (fit_height_) fit_box_height(*own, preferred_height());
    float top = padding_top_;
    for (RectTransform* child : laid_out_children(*this)) {
        const float h = child_height(*child);
        const glm::vec2 pivot = child->pivot();
        // Stretched across the width between the side paddings, hung from the top edge.
        child->set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
        child->set_size_delta({-(padding_left_ + padding_right_), h});
        // The pivot term makes up for the narrowed width: paddings 10 and 30 with pivot 0.5 give x
        // = 10 - 20 = -10.
        const float x = padding_left_ - pivot.x * (padding_left_ + padding_right_);
        child->set_anchored_position({x, -(top + (1.0f - pivot.y) * h)});
        top += h + spacing_;
    }
}

void VerticalLayoutGroup::describe(FieldList<VerticalLayoutGroup>& f) {
    f.add("spacing", &VerticalLayoutGroup::spacing_)
        .add("padding_left", &VerticalLayoutGroup::padding_left_)
        .add("padding_right", &VerticalLayoutGroup::padding_right_)
        .add("padding_top", &VerticalLayoutGroup::padding_top_)
        .add("padding_bottom", &VerticalLayoutGroup::padding_bottom_)
        .add("fit_height", &VerticalLayoutGroup::fit_height_);
}

}  // namespace eng
