/*
 * Turns each visible particle into six vertices, two triangles in the plane of the camera's right
 * and up axes, added behind whatever out already holds.
 */
#include "engine/render/particle_geometry.h"

#include "engine/render/particle_system.h"

namespace eng {

void ParticleGeometry::append(const ParticleSystem& system, const glm::vec3& camera_right,
                              const glm::vec3& camera_up, std::vector<ParticleVertex>& out) {
    static constexpr glm::vec2 CORNERS[6] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const ParticleSystem::Particle& p : system.particles()) {
        const glm::vec3 centre = system.world_position(p);
        const float half = system.current_world_size(p) * 0.5f;
        const glm::vec4 color = system.current_color(p);
        // A particle without size or alpha would show nothing, so it costs no vertices.
        if (half <= 0.0f || color.w <= 0.0f) continue;
        for (const glm::vec2& c : CORNERS) {
            // The axes need unit length for the quad to measure twice half per side.
            out.push_back({centre + (camera_right * c.x + camera_up * c.y) * half, c, color});
        }
    }
}

}  // namespace eng
