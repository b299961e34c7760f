// Debug lines for the physics world's colliders: each shape's bounding box in its world pose,
// triggers in their own colour.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/physics/collider_shape.h"

namespace eng {

struct LineVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
};

class ColliderWireframe {
public:
    static constexpr glm::vec4 SOLID_COLOR{0.2f, 1.0f, 0.3f, 1.0f};
    static constexpr glm::vec4 TRIGGER_COLOR{1.0f, 0.8f, 0.1f, 1.0f};

    // Full extents of the shape's box in its own frame.
    static glm::vec3 extents(const ColliderShape& shape);
    // Twelve edges (24 vertices) per collider.
    static void append(const ColliderPose& pose, std::vector<LineVertex>& out);
};

}  // namespace eng
