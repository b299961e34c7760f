// Which rows of the sky grid are drawn: those that show any of the gradient, never a row that
// would leave sky in the plain clear colour where the shader would have drawn a fade.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/sky_grid.h"

namespace eng {
namespace {

constexpr glm::vec3 EYE{0.0f, 4.0f, -10.0f};

// The game's camera: left-handed, +z ahead, 60 degrees vertically, portrait. Positive pitch
// looks down, roll turns about the view axis.
glm::mat4 inverse_view_projection(float pitch_down_degrees, float roll_degrees = 0.0f) {
    const glm::quat rotation =
        glm::angleAxis(glm::radians(pitch_down_degrees), glm::vec3(1, 0, 0)) *
        glm::angleAxis(glm::radians(roll_degrees), glm::vec3(0, 0, 1));
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), EYE) * glm::mat4_cast(rotation);
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(60.0f), 720.0f / 1280.0f, 0.3f, 1000.0f);
    return glm::inverse(projection * glm::inverse(pose));
}

// Every row left out must be horizon colour at each of its corners.
void expect_skipped_rows_are_horizon(const glm::mat4& inverse, const SkyGrid& grid,
                                     const char* what) {
    for (int row = 0; row < SkyGrid::ROWS; ++row) {
        if (row >= grid.first_row && row < grid.first_row + grid.row_count) continue;
        for (const int edge : {row, row + 1}) {
            for (int column = 0; column <= SkyGrid::COLUMNS; ++column) {
                EXPECT_LT(SkyGrid::ray_height(inverse, EYE, column, edge), SkyGrid::FADE_FROM)
                    << what << ", row " << row;
            }
        }
    }
}

TEST(RenderSkyGrid, RowsFollowTheHorizonAsTheCameraTurns) {
    struct Case {
        const char* what;
        float pitch_down;
        float roll;
        int first_row_at_least;
        int first_row_at_most;
        int row_count_at_least;
    };
    const Case cases[] = {
        // Level: the horizon runs through the middle, so about the top half is drawn.
        {"level", 0.0f, 0.0f, SkyGrid::ROWS / 2 - 2, SkyGrid::ROWS / 2, SkyGrid::ROWS / 2},
        // The run camera looks down a little: the horizon climbs, fewer rows remain.
        {"looking down 15 degrees", 15.0f, 0.0f, SkyGrid::ROWS / 2 + 1, SkyGrid::ROWS - 1, 1},
        {"looking up", -40.0f, 0.0f, 0, 0, SkyGrid::ROWS},
        // Rolled, one side of the screen sees sky lower down than the other.
        {"level and rolled", 0.0f, 20.0f, 0, SkyGrid::ROWS / 2 - 3, SkyGrid::ROWS / 2 + 3},
    };
    for (const Case& c : cases) {
        const glm::mat4 inverse = inverse_view_projection(c.pitch_down, c.roll);
        const SkyGrid grid = SkyGrid::rows_to_draw(inverse, EYE);
        EXPECT_GE(grid.first_row, c.first_row_at_least) << c.what;
        EXPECT_LE(grid.first_row, c.first_row_at_most) << c.what;
        EXPECT_GE(grid.row_count, c.row_count_at_least) << c.what;
        // The drawn rows always reach the top of the screen, where the sky is highest.
        EXPECT_EQ(grid.first_row + grid.row_count, SkyGrid::ROWS) << c.what;
        expect_skipped_rows_are_horizon(inverse, grid, c.what);
    }
}

TEST(RenderSkyGrid, LookingSteeplyDownDrawsNoSky) {
    const glm::mat4 inverse = inverse_view_projection(80.0f);
    const SkyGrid grid = SkyGrid::rows_to_draw(inverse, EYE);
    EXPECT_EQ(grid.row_count, 0);
}

TEST(RenderSkyGrid, RayHeightIsZeroOnTheLevelHorizonAndRisesUpTheScreen) {
    const glm::mat4 inverse = inverse_view_projection(0.0f);
    EXPECT_NEAR(SkyGrid::ray_height(inverse, EYE, SkyGrid::COLUMNS / 2, SkyGrid::ROWS / 2), 0.0f,
                1e-4f);
    // The top edge of a 60 degree view is 30 degrees up.
    EXPECT_NEAR(SkyGrid::ray_height(inverse, EYE, SkyGrid::COLUMNS / 2, SkyGrid::ROWS),
                std::sin(glm::radians(30.0f)), 1e-3f);
    EXPECT_LT(SkyGrid::ray_height(inverse, EYE, 0, 0), 0.0f);
}

}  // namespace
}  // namespace eng
