#include "engine/render/sky_grid.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace eng {

namespace {

// Rounding in the shader must not leave a row of sky undrawn, so a corner counts as below the
// fade only with a little to spare.
constexpr float MARGIN = 1e-3f;

// Whether every corner along one horizontal grid line looks below the fade.
bool edge_is_horizon(const glm::mat4& inverse, const glm::vec3& eye, int edge) {
    for (int column = 0; column <= SkyGrid::COLUMNS; ++column) {
        if (SkyGrid::ray_height(inverse, eye, column, edge) > SkyGrid::FADE_FROM - MARGIN)
            return false;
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
    // Each grid line bounds two rows; test it once.
    std::array<bool, ROWS + 1> horizon{};
    for (int edge = 0; edge <= ROWS; ++edge)
        horizon[static_cast<size_t>(edge)] = edge_is_horizon(inverse_view_projection, eye, edge);
    int first = ROWS, last = -1;
    for (int row = 0; row < ROWS; ++row) {
        if (horizon[static_cast<size_t>(row)] && horizon[static_cast<size_t>(row) + 1]) continue;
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
