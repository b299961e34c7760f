// Glyph layout through the real font (fontconfig + FreeType, no GL) and particle quads.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/font_locator.h"
#include "engine/render/particle_geometry.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_layout.h"
#include "engine_fixture.h"

namespace eng {
namespace {

// Lays text out through a font found on the machine and turns a particle into vertices, then
// checks the resulting rectangles, colours and sizes as plain numbers. The layout tests share a
// fixture that opens the glyph atlas before the test body runs, and bounds() reduces a list of
// quads to one rectangle that can be compared with the target box. The particle test builds a game
// object on the engine fixture and goes through settings, emit, simulate and append in that order.
class RenderTextLayout : public testing::Test {
protected:
    // A machine without a font skips the tests, but a font that is found and cannot be opened
    // fails them. Either way the test body does not run.
    void SetUp() override {
        const auto font = FontLocator::find();
        if (!font) GTEST_SKIP() << "fontconfig finds no font";
        ASSERT_TRUE(atlas_.open(*font)) << *font;
    }
    UiRect bounds(const std::vector<GlyphQuad>& quads) {
        // The limits start inverted so the first quad sets both. An empty list would leave them so
        // and give a negative size, so pass at least one quad.
        glm::vec2 lo{1e9f}, hi{-1e9f};
        for (const GlyphQuad& q : quads) {
            lo = glm::min(lo, q.rect.min());
            hi = glm::max(hi, q.rect.max());
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    GlyphAtlas atlas_;
};

TEST_F(RenderTextLayout, AnchorsPlaceTheBlockInTheBox) {
    const UiRect box{0, 0, 400, 200};
    struct Case {
        TextAnchor anchor;
        // Only the kMiddleCenter row reads the two centres; the corner rows hold -1 as filler and
        // are checked against the box edges instead.
        float centre_x;  // expected, within a few pixels
        float centre_y;
    };
    const Case cases[] = {{TextAnchor::kMiddleCenter, 200, 100},
                          {TextAnchor::kUpperLeft, -1, -1},
                          {TextAnchor::kLowerRight, -1, -1}};
    for (const Case& c : cases) {
        const auto quads = TextLayout::layout(atlas_, {{"HHHH", glm::vec4(1)}}, 40, box, c.anchor);
        ASSERT_EQ(quads.size(), 4u);
        const UiRect b = bounds(quads);
        if (c.anchor == TextAnchor::kMiddleCenter) {
            EXPECT_NEAR(b.center().x, c.centre_x, 3.0f);
            EXPECT_NEAR(b.center().y, c.centre_y, 6.0f);  // caps sit above the middle of a line
        } else if (c.anchor == TextAnchor::kUpperLeft) {
            EXPECT_NEAR(b.x, 0.0f, 6.0f);
            // Layout y grows upwards, so the block's top must lie within one 40-unit line of the
            // box top: between 160 and 200.
            EXPECT_GT(b.y + b.height, 160.0f);
            EXPECT_LE(b.y + b.height, 200.0f);
        } else {
            EXPECT_NEAR(b.x + b.width, 400.0f, 6.0f);
            EXPECT_LT(b.y, 40.0f);
            EXPECT_GE(b.y, 0.0f);
        }
        // 40 units per em: a capital H is roughly three quarters of an em tall.
        EXPECT_NEAR(quads[0].rect.height, 29.0f, 4.0f);
    }
}

TEST_F(RenderTextLayout, LinesRunsAndBrokenText) {
    const auto two =
        TextLayout::layout(atlas_, {{"ab\nc", glm::vec4(1, 0, 0, 1)}, {"d", glm::vec4(0, 0, 1, 1)}},
                           20, {0, 0, 100, 100}, TextAnchor::kUpperLeft);
    // The order is a, b, c, d: the newline yields no quad, and the second run continues on c's
    // line.
    ASSERT_EQ(two.size(), 4u);
    EXPECT_LT(two[2].rect.y, two[0].rect.y - 15.0f) << "c is on the second line";
    EXPECT_EQ(two[3].color, glm::vec4(0, 0, 1, 1)) << "d keeps its run's colour";
    EXPECT_GT(two[3].rect.x, two[2].rect.x);
    // Spaces advance but draw nothing; broken UTF-8 shows a replacement, never stops the label.
    EXPECT_EQ(
        TextLayout::layout(atlas_, {{"a b", glm::vec4(1)}}, 20, {}, TextAnchor::kUpperLeft).size(),
        2u);
    // 0xFF can't start a sequence and gives one replacement; the cut-off E2 82 gives one for each
    // byte. The literal is split because "\xFFb" would read b as another hex digit.
    EXPECT_EQ(TextLayout::decode_utf8("a\xC3\xA9\xFF"
                                      "b\xE2\x82"),
              (std::u32string{U'a', U'\u00E9', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
}

TEST_F(RenderTextLayout, ShrinkToFitDrawsAWideLineAtTheSizeThatFitsItsBox) {
    // Box widths derive from this measured width, so the expected sizes don't depend on the font:
    // a quarter of the width gives 40 / 4 = 10.
    const float at_40 = TextLayout::widest_line(atlas_, {{"WWWW", glm::vec4(1)}}, 40);
    ASSERT_GT(at_40, 100.0f);
    struct Case {
        const char* name;
        const char* text;
        bool shrink;
        float box_width;
        float expected;  // font size
    };
    const Case cases[] = {
        {"off: too wide is drawn as asked", "WWWW", false, at_40 / 2, 40},
        {"on, fits: the size stays", "WWWW", true, at_40 + 1, 40},
        {"on, twice too wide: half the size", "WWWW", true, at_40 / 2, 20},
        {"on: the widest line decides", "W\nWWWW\nWW", true, at_40 / 4, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text text;
        text.set_font_size(40);
        text.set_shrink_to_fit(c.shrink);
        const std::vector<TextRun> runs = {{c.text, glm::vec4(1)}};
        const UiRect box{0, 0, c.box_width, 200};
        const float size = TextLayout::drawn_font_size(atlas_, text, runs, box);
        EXPECT_NEAR(size, c.expected, 0.01f);
        // The row with shrinking off is meant to overflow its box, so only the others must fit.
        if (c.shrink) {
            const UiRect b =
                bounds(TextLayout::layout(atlas_, runs, size, box, TextAnchor::kMiddleCenter));
            EXPECT_GE(b.x, -1.0f);
            EXPECT_LE(b.x + b.width, box.width + 1.0f);
        }
    }
}

class RenderParticles : public test::EngineTest {};

TEST_F(RenderParticles, QuadsFaceTheCameraAndFollowTheLifetimeCurves) {
    GameObject* go = GameObject::create("fx");
    go->transform()->set_local_scale(glm::vec3(2.0f));
    auto* ps = go->add_component<ParticleSystem>();
    ParticleSystem::Settings s;
    s.start_size = 1.0f;
    s.start_speed = 0.0f;
    s.start_lifetime = 1.0f;
    s.start_color = {1, 0.5f, 0, 1};
    s.size_over_lifetime = {1.0f, 3.0f};
    s.color_over_lifetime = true;
    s.end_color = {1, 1, 1, 0};
    // With no emission over time, emit(1) is the only source of particles, which makes the vertex
    // count below exact.
    s.emission_rate = 0.0f;
    s.blend_mode = ParticleSystem::BlendMode::kAdditive;
    ps->set_settings(s);
    ps->emit(1);
    ps->simulate(0.5f);

    std::vector<ParticleVertex> out;
    const glm::vec3 right{1, 0, 0}, up{0, 1, 0};
    ParticleGeometry::append(*ps, right, up, out);
    ASSERT_EQ(out.size(), 6u);
    // Halfway: size 1 x scale 2 x curve 2 = 4 units across, alpha halfway to 0.
    glm::vec3 lo{1e9f}, hi{-1e9f};
    for (const ParticleVertex& v : out) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(v.color.w, 0.5f, 1e-4f);
        // The end colour multiplies the start colour: green stays 0.5 x 1, whereas blending from
        // 0.5 to 1 would give 0.75 here.
        EXPECT_FLOAT_EQ(v.color.y, 0.5f);
    }
    EXPECT_NEAR(hi.x - lo.x, 4.0f, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, 4.0f, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, 0.0f, 1e-5f) << "flat towards a camera looking along z";

    // A camera looking along x: the quad turns with it.
    out.clear();
    ParticleGeometry::append(*ps, {0, 0, -1}, up, out);
    // With right along -z and up along y, the corners differ only in y and z, so opposite ones
    // share their x.
    EXPECT_NEAR(std::abs(out[0].position.x - out[2].position.x), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace eng
