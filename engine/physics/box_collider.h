// An axis-aligned box in its object's frame.
#pragma once

#include "engine/physics/box_shaped_collider.h"

namespace eng {

class BoxCollider : public BoxShapedCollider<BoxCollider, ShapeKind::kBox> {};

}  // namespace eng
