// Children stacked top to bottom inside the padding, each stretched to the box's width and as
// tall as its LayoutElement asks (at least its minimum height), else as tall as its own box.
// With fit_height on, the box's own height follows the stack.
#pragma once

#include "engine/scene/component_of.h"
#include "engine/ui/layout_group.h"

namespace eng {

template <class T>
class FieldList;

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup>, public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void set_spacing(float s) { spacing_ = s; }
    Padding padding() const {
        return {padding_left_, padding_right_, padding_top_, padding_bottom_};
    }
    void set_padding(const Padding& p);
    bool fit_height() const { return fit_height_; }
    void set_fit_height(bool fit) { fit_height_ = fit; }

    void layout() override;
    float preferred_height() const override;
    void late_update() override { layout(); }

    static void describe(FieldList<VerticalLayoutGroup>& f);

private:
    static float child_height(const RectTransform& child);

    float spacing_ = 0.0f;  // reference units
    float padding_left_ = 0.0f;
    float padding_right_ = 0.0f;
    float padding_top_ = 0.0f;
    float padding_bottom_ = 0.0f;
    bool fit_height_ = false;
};

}  // namespace eng
