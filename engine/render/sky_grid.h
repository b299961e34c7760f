// The sky is a coarse grid over the screen, coloured per vertex by the height of the view ray.
// Rows whose every corner looks below the horizon fade are plain horizon colour, which the
// frame is cleared to, so only the rows between are drawn: on a software rasteriser the sky
// otherwise costs a full screen of pixels that the water then paints over.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {

struct SkyGrid {
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 24;
    // The view ray's height where the gradient leaves the horizon colour and where it reaches
    // the top colour.
    static constexpr float FADE_FROM = -0.05f;
    static constexpr float FADE_TO = 0.6f;

    // Rows [first_row, first_row + row_count), counted up from the bottom of the screen.
    int first_row = 0;
    int row_count = 0;

    static SkyGrid rows_to_draw(const glm::mat4& inverse_view_projection, const glm::vec3& eye);
    // The ray height at a grid corner (column 0..COLUMNS, row 0..ROWS), as the sky shader has it.
    static float ray_height(const glm::mat4& inverse_view_projection, const glm::vec3& eye,
                            int column, int row);
};

}  // namespace eng
