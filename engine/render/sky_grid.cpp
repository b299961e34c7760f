#include "engine/render/sky_grid.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace eng {

namespace {

// Rounding in the shader must not leave a row of sky undrawn, so a corner counts as below the
// fade only with a little to spare.
constexpr float MARGIN = 1e-3f;

bool row_is_horizon(const glm::mat4& inverse, const glm::vec3& eye, int row) {
    for (const int edge : {row, row + 1}) {
        for (int column = 0; column <= SkyGrid::COLUMNS; ++column) {
            if (SkyGrid::ray_height(inverse, eye, column, edge) > SkyGrid::FADE_FROM - MARGIN)
                return false;
        }
    }
    return true;
}

}  // namespace

float SkyGrid::ray_height(const glm::mat4& inverse_view_projection, const glm::vec3& eye,
                          int column, int row) {
    const glm::vec2 ndc =
        glm::vec2(static_cast<float>(column) / COLUMNS, static_cast<float>(row) / ROWS) * 2.0f -
        1.0f;
    const glm::vec4 far_point = inverse_view_projection * glm::vec4(ndc, 1.0f, 1.0f);
    return glm::normalize(glm::vec3(far_point) / far_point.w - eye).y;
}

SkyGrid SkyGrid::rows_to_draw(const glm::mat4& inverse_view_projection, const glm::vec3& eye) {
    int first = ROWS, last = -1;
    for (int row = 0; row < ROWS; ++row) {
        if (row_is_horizon(inverse_view_projection, eye, row)) continue;
        first = std::min(first, row);
        last = row;
    }
    SkyGrid grid;
    if (last >= first) {
        grid.first_row = first;
        grid.row_count = last - first + 1;
    }
    return grid;
}

}  // namespace eng
