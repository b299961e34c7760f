// Vectors and rotations between glm and Bullet. Both multiply quaternions the same way and x, y,
// z mean the same axes here, so components map one to one in both directions.
#pragma once

#include <LinearMath/btTransform.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

inline btVector3 to_bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

inline glm::vec3 to_glm(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

inline btQuaternion to_bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

inline glm::quat to_glm(const btQuaternion& q) {
    glm::quat out;
    out.x = static_cast<float>(q.x());
    out.y = static_cast<float>(q.y());
    out.z = static_cast<float>(q.z());
    out.w = static_cast<float>(q.w());
    return out;
}

inline btTransform to_bt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}

}  // namespace eng
