// Clips its subtree to its own box: parts of a scrolled list outside the viewport take no taps.
#pragma once

#include "engine/scene/component_of.h"

namespace eng {

class RectMask2D final : public ComponentOf<RectMask2D> {};

}  // namespace eng
