/*
 * Reduces each collider to a box and appends its edges as pairs of line vertices, adding to what
 * the caller's list already holds.
 */
#include "engine/render/collider_wireframe.h"

#include <algorithm>

namespace eng {

glm::vec3 ColliderWireframe::extents(const ColliderShape& shape) {
    switch (shape.kind) {
        case ShapeKind::kSphere:
            return glm::vec3(shape.radius * 2.0f);
        case ShapeKind::kCapsule: {
            glm::vec3 e(shape.radius * 2.0f);
            // The height counts end to end and is never less than the diameter: radius 0.5, height
            // 2 on axis 1 gives (1, 2, 1), while height 0.4 gives a cube of 1.
            if (shape.axis >= 0 && shape.axis < 3) e[shape.axis] = std::max(shape.height, e[0]);
            return e;
        }
        case ShapeKind::kBox:
        case ShapeKind::kWedge:
            break;
    }
    return shape.size;
}

void ColliderWireframe::append(const ColliderPose& pose, std::vector<LineVertex>& out) {
    const glm::vec3 half = extents(pose.shape) * 0.5f;
    const glm::vec4 color = pose.is_trigger ? TRIGGER_COLOR : SOLID_COLOR;
    const auto corner = [&](int i) {
        // Bits 0, 1 and 2 of i pick the sign of x, y and z; corner 5 is (+x, -y, +z).
        const glm::vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                              (i & 4) ? half.z : -half.z};
        return pose.position + pose.rotation * local;
    };
    // Corners differing in exactly one bit share an edge.
    for (int a = 0; a < 8; ++a) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Starting only from the end with the bit clear emits each edge once.
            if (a & bit) continue;
            out.push_back({corner(a), color});
            out.push_back({corner(a | bit), color});
        }
    }
}

}  // namespace eng
