/*
 * Turns a collider's kind and measures into the matching Bullet shape, centred on the origin.
 * Collider sizes are full extents, so the box and wedge builders halve them, and each builder
 * raises a measure that is too small to a minimum.
 */
#include "engine/physics/bullet_shape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <glm/common.hpp>

namespace eng {
namespace {

constexpr float MIN_EXTENT = 0.001f;  // units; Bullet cannot handle empty shapes
constexpr float HULL_MARGIN = 0.01f;  // units added around the wedge's faces

std::unique_ptr<btCollisionShape> make_box(const glm::vec3& size) {
    const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(MIN_EXTENT));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The margin sits inside a box; thin boxes need a thinner one.
    const float thinnest = std::min({half.x, half.y, half.z});
    // Half extents of 0.5, 0.05 and 0.5 cap the margin at 0.025.
    box->setMargin(std::min(static_cast<float>(box->getMargin()), thinnest * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> make_capsule(float radius, float height, int axis) {
    const float r = std::max(radius, MIN_EXTENT);
    // Bullet wants the length between the cap centres: height 2 and radius 0.5 give 1. Height 0.8
    // would give -0.2, so it becomes 0 and a sphere is left.
    const float cylinder = std::max(height - 2.0f * r, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

std::unique_ptr<btCollisionShape> make_wedge(const glm::vec3& size) {
    const glm::vec3 h = glm::max(size * 0.5f, glm::vec3(MIN_EXTENT));
    auto hull = std::make_unique<btConvexHullShape>();
    // Bottom face, then the high front edge.
    hull->addPoint(btVector3(-h.x, -h.y, -h.z), false);
    hull->addPoint(btVector3(h.x, -h.y, -h.z), false);
    hull->addPoint(btVector3(-h.x, -h.y, h.z), false);
    hull->addPoint(btVector3(h.x, -h.y, h.z), false);
    hull->addPoint(btVector3(-h.x, h.y, h.z), false);
    // true updates the hull's bounds once, after the last point; the earlier calls skip that work.
    hull->addPoint(btVector3(h.x, h.y, h.z), true);
    hull->setMargin(HULL_MARGIN);
    return hull;
}

}  // namespace

std::unique_ptr<btCollisionShape> make_bullet_shape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ShapeKind::kSphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, MIN_EXTENT));
        case ShapeKind::kCapsule:
            return make_capsule(shape.radius, shape.height, shape.axis);
        case ShapeKind::kWedge:
            return make_wedge(shape.size);
        case ShapeKind::kBox:
            break;
    }
    // A box leaves the switch to be built here, so each path returns a shape.
    return make_box(shape.size);
}

}  // namespace eng
