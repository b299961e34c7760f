// Offset paths for punch and shake effects: a list of waypoints around the start value, walked
// at even spacing over the effect's duration. Both begin and end at a zero offset, so the
// tweened value ends exactly where it started.
#pragma once

#include <random>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class ShakePath {
public:
    // Swings towards strength and back, each swing smaller; backswings are scaled by
    // elasticity (0..1). vibrato is the number of swings.
    static ShakePath punch(const glm::vec3& strength, int vibrato, float elasticity);

    // vibrato jolts in random directions, each turning from the last by 180 degrees give or
    // take up to randomness degrees; each axis stays within its strength. fade_out shrinks
    // the jolts to nothing; snapping rounds every offset to whole units.
    static ShakePath shake(const glm::vec3& strength, int vibrato, float randomness, bool snapping,
                           bool fade_out, std::mt19937& rng);

    // Offset at progress k in [0, 1] (clamped); zero at both ends.
    glm::vec3 sample(float k) const;

    const std::vector<glm::vec3>& points() const { return points_; }

private:
    explicit ShakePath(std::vector<glm::vec3> points, bool smooth)
        : points_(std::move(points)), smooth_(smooth) {}

    std::vector<glm::vec3> points_;  // first and last are zero
    bool smooth_;                    // ease in and out of every waypoint
};

}  // namespace eng
