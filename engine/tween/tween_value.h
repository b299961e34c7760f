// How each tweened value type blends between two values; k may overshoot [0, 1].
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

inline float blend_value(float a, float b, float k) {
    return a + (b - a) * k;
}
inline glm::vec2 blend_value(const glm::vec2& a, const glm::vec2& b, float k) {
    return a + (b - a) * k;
}
inline glm::vec3 blend_value(const glm::vec3& a, const glm::vec3& b, float k) {
    return a + (b - a) * k;
}
inline glm::vec4 blend_value(const glm::vec4& a, const glm::vec4& b, float k) {
    return a + (b - a) * k;
}
// Rotations take the short way round.
inline glm::quat blend_value(const glm::quat& a, const glm::quat& b, float k) {
    if (k <= 0.0f) return a;
    if (k == 1.0f) return b;
    return glm::normalize(glm::slerp(a, b, k));
}

// A relative tween's end is its start moved by the given amount.
template <class T>
T offset_value(const T& start, const T& by) {
    return start + by;
}
inline glm::quat offset_value(const glm::quat& start, const glm::quat& by) {
    return start * by;
}

}  // namespace eng
