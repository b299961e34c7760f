// Clips everything drawn below this object to its RectTransform's box (the viewport of a
// scroll view). Nested masks clip to their overlap.
#pragma once

#include "engine/scene/component_of.h"

namespace eng {

class RectMask : public ComponentOf<RectMask> {};

}  // namespace eng
