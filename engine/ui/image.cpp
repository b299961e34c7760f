#include "engine/ui/image.h"

#include <algorithm>

namespace eng {

void Image::set_fill_amount(float amount) {
    fill_amount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

}  // namespace eng
