/*
 * Builds the waypoint lists behind punch and shake and reads offsets from them. The two factories
 * put a zero point at either end with one waypoint per swing or jolt between, and sample
 * interpolates along the list. Randomness is used only while building, so a finished path gives
 * the same offset for the same progress.
 */
#include "engine/tween/shake_path.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
namespace {

// Caps the list at 1002 points, the two zero ends included.
constexpr int MAX_VIBRATO = 1000;

// A unit vector turned from dir by 180 degrees give or take up to spread degrees.
glm::vec3 turn_back(const glm::vec3& dir, float spread, std::mt19937& rng) {
    std::uniform_real_distribution<float> angle(-spread, spread);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    glm::vec3 axis{unit(rng), unit(rng), unit(rng)};
    // The cross product is perpendicular to dir, so the rotation turns dir by the full angle. It
    // vanishes when the random axis is near zero or parallel to dir; the next two lines then
    // supply a usable axis, since normalizing a zero vector gives NaN.
    axis = glm::cross(dir, axis);
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(dir, glm::vec3{0.0f, 1.0f, 0.0f});
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::vec3{1.0f, 0.0f, 0.0f};
    const glm::quat turn = glm::angleAxis(glm::radians(angle(rng)), glm::normalize(axis));
    return glm::normalize(turn * -dir);
}

glm::vec3 random_direction(std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 16; ++i) {
        const glm::vec3 v{unit(rng), unit(rng), unit(rng)};
        const float len2 = glm::dot(v, v);
        // Keeps only points inside the unit ball, as a cube's corners would favour the diagonals;
        // tiny vectors are dropped before the division. After 16 misses +x is used.
        if (len2 > 1e-4f && len2 <= 1.0f) return v / std::sqrt(len2);
    }
    return {1.0f, 0.0f, 0.0f};
}

}  // namespace

ShakePath ShakePath::punch(const glm::vec3& strength, int vibrato, float elasticity) {
    const int swings = std::clamp(vibrato, 1, MAX_VIBRATO);
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<glm::vec3> points{glm::vec3{0.0f}};
    for (int i = 0; i < swings; ++i) {
        const float size = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
        // Four swings at elasticity 0.5 give factors 1, -0.375, 0.5 and -0.125.
        points.push_back(strength * (i % 2 == 0 ? size : -size * back));
    }
    points.emplace_back(0.0f);
    return ShakePath(std::move(points), true);
}

ShakePath ShakePath::shake(const glm::vec3& strength, int vibrato, float randomness, bool snapping,
                           bool fade_out, std::mt19937& rng) {
    const int jolts = std::clamp(vibrato, 1, MAX_VIBRATO);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<glm::vec3> points{glm::vec3{0.0f}};
    glm::vec3 dir = random_direction(rng);
    for (int i = 0; i < jolts; ++i) {
        if (i > 0) dir = turn_back(dir, spread, rng);
        const float size =
            fade_out ? 1.0f - static_cast<float>(i) / static_cast<float>(jolts) : 1.0f;
        glm::vec3 offset = dir * strength * size;
        // Rounding comes after scaling, so fading jolts below half a unit become 0.
        if (snapping) offset = glm::round(offset);
        points.push_back(offset);
    }
    points.emplace_back(0.0f);
    return ShakePath(std::move(points), false);
}

glm::vec3 ShakePath::sample(float k) const {
    // The negated test sends NaN to the zero offset as well.
    if (!(k > 0.0f) || k >= 1.0f) return glm::vec3{0.0f};
    const auto segments = static_cast<float>(points_.size() - 1);
    const float pos = k * segments;
    // With 4 points, k = 0.5 gives pos 1.5: segment 1, halfway along. The min keeps i + 1 inside
    // the list should rounding push pos up to the last point.
    const auto i = std::min(static_cast<size_t>(pos), points_.size() - 2);
    float f = pos - static_cast<float>(i);
    // The cosine slows the motion to a stop at each waypoint: f = 0.25 becomes about 0.15, while
    // 0.5 stays 0.5.
    if (smooth_) f = 0.5f - 0.5f * std::cos(f * glm::pi<float>());
    return points_[i] + (points_[i + 1] - points_[i]) * f;
}

}  // namespace eng
