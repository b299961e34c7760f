// The light and the air of the 3D scene: one directional light, an ambient term, the sky
// gradient and the distance fog that fades into the sky's horizon colour.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

struct RenderEnvironment {
    glm::vec3 light_direction{-0.35f, -0.8f, 0.45f};  // where the light travels (normalised on use)
    glm::vec3 light_color{1.0f, 0.97f, 0.9f};
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};
    glm::vec3 sky_top{0.25f, 0.55f, 0.92f};
    glm::vec3 sky_horizon{0.78f, 0.9f, 0.98f};  // also the fog colour
    glm::vec2 fog_range{60.0f, 220.0f};         // units from the camera: fog starts, fog is full
    glm::vec3 bar_color{0.04f, 0.05f, 0.08f};   // letterbox bars
};

}  // namespace eng
