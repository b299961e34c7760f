// The part of the screen free of notches and rounded corners, in the forms the UI needs.
#pragma once

#include "engine/platform/application.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class SafeArea {
public:
    // Reference units (origin bottom-left, y up) through the letterbox, cut to the reference
    // screen: the safe part of the 720x1280 layout.
    static UiRect reference_rect();
};

}  // namespace eng
