/*
 * Fits a sphere around a mesh and carries it through a model matrix. Fitting takes two passes,
 * because the radius is measured from a centre known only after the first.
 */
#include "engine/render/bounding_sphere.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace eng {

BoundingSphere BoundingSphere::of(const MeshData& mesh) {
    if (mesh.vertices.empty()) return {};
    glm::vec3 low = mesh.vertices.front().position;
    glm::vec3 high = low;
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    BoundingSphere out{(low + high) * 0.5f, 0.0f};
    for (const MeshVertex& v : mesh.vertices) {
        out.radius = std::max(out.radius, glm::length(v.position - out.centre));
    }
    return out;
}

BoundingSphere BoundingSphere::transformed(const glm::mat4& model) const {
    // The first three columns are the scaled axes, so their lengths are the scales: with scales 1,
    // 3 and 2, radius 2 becomes 6.
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(centre, 1.0f)), radius * scale};
}

}  // namespace eng
