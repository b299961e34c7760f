// Bullet shapes built from collider shapes.
#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

#include "engine/physics/collider_shape.h"

namespace eng {

std::unique_ptr<btCollisionShape> make_bullet_shape(const ColliderShape& shape);

}  // namespace eng
