// The engine's Euler convention as a rotation: degrees, z applied first, then x, then y; with
// the engine's left-handed axes, yaw +90 turns +z towards +x and pitch +90 turns +z to -y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

inline glm::quat euler_rotation(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3{0, 1, 0}) * glm::angleAxis(r.x, glm::vec3{1, 0, 0}) *
           glm::angleAxis(r.z, glm::vec3{0, 0, 1});
}

}  // namespace eng
