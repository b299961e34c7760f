// A sphere that holds a mesh: what the renderer tests against the view before drawing.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh_data.h"

namespace eng {

struct BoundingSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;

    // Centred on the vertices' box, reaching the farthest vertex; empty meshes give radius 0.
    static BoundingSphere of(const MeshData& mesh);

    // Carried through a model matrix and grown by its longest axis, so it still holds under any
    // rotation and non-uniform scale.
    BoundingSphere transformed(const glm::mat4& model) const;
};

}  // namespace eng
