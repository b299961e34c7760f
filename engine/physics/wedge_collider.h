// A ramp: a box of the given size whose top face slopes from its back bottom edge (-z) up to its
// front top edge (+z), so anything moving along +z runs up it.
#pragma once

#include "engine/physics/box_shaped_collider.h"

namespace eng {

class WedgeCollider : public BoxShapedCollider<WedgeCollider, ShapeKind::kWedge> {};

}  // namespace eng
