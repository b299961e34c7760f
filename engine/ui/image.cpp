/*
 * Keeps the fill amount in range for loaded documents too, by sending that field through its
 * setter rather than binding the member.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/resources/field_list.h"

namespace eng {

void Image::set_fill_amount(float amount) {
    // NaN fails the comparison and becomes 0, as does -0.2; 1.5 becomes 1.
    fill_amount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

void Image::describe(FieldList<Image>& f) {
    f.add("sprite", &Image::sprite_)
        .add("fill_method", &Image::fill_method_)
        .add("fill_origin", &Image::fill_origin_)
        .add("fill_clockwise", &Image::fill_clockwise_)
        .add_property(
            "fill_amount", [](const Image& i) { return i.fill_amount(); },
            [](Image& i, float amount) { i.set_fill_amount(amount); });
    describe_graphic<Image>(f);
}

}  // namespace eng
