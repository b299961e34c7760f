// Camera-facing quads for one particle system, built on the CPU so a whole system is one draw.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

class ParticleSystem;

struct ParticleVertex {
    glm::vec3 position{0.0f};
    glm::vec2 corner{0.0f};  // -1..1 across the quad, for the round fall-off
    glm::vec4 color{1.0f};
};

class ParticleGeometry {
public:
    // Appends two triangles per living particle, spanned by the camera's right and up axes.
    static void append(const ParticleSystem& system, const glm::vec3& camera_right,
                       const glm::vec3& camera_up, std::vector<ParticleVertex>& out);
};

}  // namespace eng
