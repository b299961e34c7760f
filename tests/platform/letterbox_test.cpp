/*
 * Checks how eng::Letterbox fits the 720x1280 reference area into a screen, with one scale for
 * both axes and equal bars on either side. Each Screen row gives a size and its expected results,
 * and the parameterized test also converts points in both directions. A separate test covers a
 * screen of zero size.
 */
#include "engine/platform/letterbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Screen {
    int width, height;
    float scale;
    glm::vec2 origin;  // top-left of the game area, screen pixels
    // In whole pixels, so it can differ from the origin by rounding: 101.25 becomes 101 and a
    // width of 337.5 becomes 338.
    eng::Letterbox::Viewport gl;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its size.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << 'x' << s.height;
}

class LetterboxTest : public testing::TestWithParam<Screen> {};

TEST_P(LetterboxTest, FitsTheReferenceCentredWithUniformScale) {
    const Screen& s = GetParam();
    const eng::Letterbox box(s.width, s.height);
    EXPECT_FLOAT_EQ(box.scale(), s.scale);
    EXPECT_FLOAT_EQ(box.origin().x, s.origin.x);
    EXPECT_FLOAT_EQ(box.origin().y, s.origin.y);
    const auto v = box.gl_viewport();
    EXPECT_EQ(v.x, s.gl.x);
    EXPECT_EQ(v.y, s.gl.y);
    EXPECT_EQ(v.width, s.gl.width);
    EXPECT_EQ(v.height, s.gl.height);

    // Corners map onto the game area's corners, and back.
    const glm::vec2 bottom_right = box.reference_to_screen({720.0f, 1280.0f});
    EXPECT_NEAR(bottom_right.x, s.origin.x + 720.0f * s.scale, 1e-3);
    EXPECT_NEAR(bottom_right.y, s.origin.y + 1280.0f * s.scale, 1e-3);
    const glm::vec2 back = box.screen_to_reference(box.reference_to_screen({360.0f, 900.0f}));
    EXPECT_NEAR(back.x, 360.0f, 1e-3);
    EXPECT_NEAR(back.y, 900.0f, 1e-3);
    EXPECT_TRUE(box.contains_screen_point(box.reference_to_screen({1.0f, 1.0f})));
    EXPECT_FALSE(box.contains_screen_point(box.reference_to_screen({-1.0f, 640.0f})));
    EXPECT_FALSE(box.contains_screen_point(box.reference_to_screen({360.0f, 1281.0f})));
}

// The scale is the smaller of width/720 and height/1280. For 540x600 that is 0.46875, so the area
// is 337.5 wide and each bar is (540 - 337.5) / 2 = 101.25.
INSTANTIATE_TEST_SUITE_P(
    Screens, LetterboxTest,
    testing::Values(Screen{720, 1280, 1.0f, {0, 0}, {0, 0, 720, 1280}},
                    Screen{1080, 1920, 1.5f, {0, 0}, {0, 0, 1080, 1920}},
                    // Wider than 9:16: bars left and right.
                    Screen{1280, 1280, 1.0f, {280, 0}, {280, 0, 720, 1280}},
                    Screen{540, 600, 0.46875f, {101.25f, 0}, {101, 0, 338, 600}},
                    // Taller (a 19.5:9 phone): bars above and below; GL counts from the bottom.
                    Screen{720, 1560, 1.0f, {0, 140}, {0, 140, 720, 1280}},
                    Screen{360, 1000, 0.5f, {0, 180}, {0, 180, 360, 640}}),
    [](const auto& info) {
        // The size becomes part of the test name, and names must be unique, so two rows cannot
        // share one size.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST(Letterbox, DegenerateScreenDoesNotDivideByZero) {
    const eng::Letterbox box(0, 0);
    EXPECT_GT(box.scale(), 0.0f);
    const glm::vec2 p = box.screen_to_reference({0.5f, 0.5f});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
