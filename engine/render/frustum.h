// The six planes of a view-projection's clip volume, for dropping meshes that cannot show
// before they reach the driver: on a software renderer every vertex sent costs a frame time.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounding_sphere.h"

namespace eng {

class Frustum {
public:
    explicit Frustum(const glm::mat4& view_projection);

    // False only when the sphere lies wholly outside one plane; a sphere near a corner may
    // pass though it is out, which costs a draw, never a missing object.
    bool may_see(const BoundingSphere& sphere) const;

private:
    std::array<glm::vec4, 6> planes_{};  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace eng
