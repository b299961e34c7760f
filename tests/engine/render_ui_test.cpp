// UI drawing without GL: reference layout to screen through the letterbox, fill shapes,
// 9-slicing, and how quads share batches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/font_locator.h"
#include "engine/render/ui_batcher.h"
#include "engine/render/ui_geometry.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine_fixture.h"

namespace eng {
namespace {

float area(const std::vector<UiPoint>& triangles) {
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position, b = triangles[i + 1].position,
                        c = triangles[i + 2].position;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

struct MappingCase {
    int screen_w, screen_h;
    glm::vec2 reference;  // y up
    glm::vec2 screen;     // y down
};

TEST(RenderUiMapping, ReferenceCornersLandOnTheLetterboxedArea) {
    const MappingCase cases[] = {
        {720, 1280, {0, 0}, {0, 1280}},      // bottom-left of the layout
        {720, 1280, {720, 1280}, {720, 0}},  // top-right
        {360, 640, {360, 640}, {180, 320}},  // half size: centre
        {1000, 1280, {0, 1280}, {140, 0}},   // wide screen: bars left and right
        {720, 2000, {0, 0}, {0, 1640}},      // tall screen: bars top and bottom
        {720, 2000, {720, 1280}, {720, 360}},
    };
    for (const MappingCase& c : cases) {
        const glm::vec2 s =
            UiGeometry::reference_to_screen(Letterbox(c.screen_w, c.screen_h), c.reference);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.screen_w << "x" << c.screen_h;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.screen_w << "x" << c.screen_h;
    }
}

struct RadialCase {
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
    float area_share;   // of the whole box
    glm::vec2 inside;   // a point the fill covers (box 0..100)
    glm::vec2 outside;  // a point it leaves empty
};

bool covers(const std::vector<UiPoint>& tris, glm::vec2 p) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        const auto side = [&](glm::vec2 u, glm::vec2 v) {
            return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
        };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

TEST(RenderUiFill, RadialSweepCoversTheRightShare) {
    using O = Image::FillOrigin;
    const RadialCase cases[] = {
        {O::kTop, true, 0.25f, 0.25f, {75, 75}, {25, 75}},       // top towards the right
        {O::kTop, false, 0.25f, 0.25f, {25, 75}, {75, 75}},      // top towards the left
        {O::kTop, true, 0.125f, 0.125f, {60, 90}, {90, 60}},     // stops at the corner
        {O::kBottom, true, 0.5f, 0.5f, {25, 50 - 1}, {75, 50}},  // bottom, via the left
        {O::kRight, true, 0.75f, 0.75f, {50, 25}, {75, 75}},     // all but the top-right
        // The fill follows the angle, not the area: the last 3.6 degrees end on the left edge's
        // middle, where they hold only 50 * 50 * tan(3.6) / 2 of the box.
        {O::kLeft, true, 0.99f, 1.0f - 78.65f / 10000.0f, {10, 60}, {2, 49}},
        {O::kTop, true, 0.0f, 0.0f, {50, 50}, {75, 75}},
    };
    const UiRect box{0, 0, 100, 100};
    for (const RadialCase& c : cases) {
        const auto tris =
            UiGeometry::radial_fill(box, {0, 0, 1, 1}, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(area(tris), c.area_share * 10000.0f, 1.0f)
            << "origin " << static_cast<int>(c.origin) << " amount " << c.amount;
        if (c.amount > 0.0f) {
            EXPECT_TRUE(covers(tris, c.inside)) << c.amount;
        }
        EXPECT_FALSE(covers(tris, c.outside)) << c.amount;
        for (const UiPoint& p : tris) {  // uvs follow the position across the box
            EXPECT_NEAR(p.uv.x, p.position.x / 100.0f, 1e-4f);
            EXPECT_NEAR(p.uv.y, p.position.y / 100.0f, 1e-4f);
        }
    }
}

TEST(RenderUiFill, LinearFillCutsFromItsOrigin) {
    const UiRect box{10, 20, 200, 50};
    const auto left = UiGeometry::linear_fill(box, {0, 0, 1, 1}, Image::FillMethod::kHorizontal,
                                              Image::FillOrigin::kLeft, 0.3f);
    const auto right = UiGeometry::linear_fill(box, {0, 0, 1, 1}, Image::FillMethod::kHorizontal,
                                               Image::FillOrigin::kRight, 0.3f);
    EXPECT_NEAR(area(left), 0.3f * 200 * 50, 1e-2f);
    EXPECT_TRUE(covers(left, {15, 40}));
    EXPECT_FALSE(covers(left, {205, 40}));
    EXPECT_TRUE(covers(right, {205, 40}));
    // The sprite is cut, not squeezed: the right edge samples u = 0.3.
    float max_u = 0.0f;
    for (const UiPoint& p : left) max_u = std::max(max_u, p.uv.x);
    EXPECT_NEAR(max_u, 0.3f, 1e-5f);
    EXPECT_TRUE(UiGeometry::linear_fill(box, {0, 0, 1, 1}, Image::FillMethod::kHorizontal,
                                        Image::FillOrigin::kLeft, 0.0f)
                    .empty());
}

TEST(RenderUiSlice, CornersKeepTheirPixelsAndShrinkInSmallBoxes) {
    const glm::vec4 border{10, 10, 10, 10};
    const auto big = UiGeometry::sliced({0, 0, 300, 100}, {0, 0, 1, 1}, border, {40, 40});
    EXPECT_EQ(big.size(), 9u * 6u);
    EXPECT_NEAR(area(big), 300.0f * 100.0f, 1e-2f);
    // The bottom-left corner cell spans 10 pixels and a quarter of the sprite (10 of 40).
    bool corner_found = false;
    for (size_t i = 0; i < big.size(); i += 6) {
        const glm::vec2 hi = glm::max(big[i].position, big[i + 2].position);
        if (hi == glm::vec2(10, 10)) {
            corner_found = true;
            EXPECT_NEAR(std::max(big[i].uv.x, big[i + 2].uv.x), 0.25f, 1e-5f);
        }
    }
    EXPECT_TRUE(corner_found);
    // A box narrower than both borders: the middle column vanishes, nothing overlaps.
    const auto thin = UiGeometry::sliced({0, 0, 12, 100}, {0, 0, 1, 1}, border, {40, 40});
    EXPECT_NEAR(area(thin), 12.0f * 100.0f, 1e-2f);
    EXPECT_EQ(thin.size(), 6u * 6u);
}

// Sprites from a table in memory: each name its own image.
class TableSprites : public SpriteSource {
public:
    std::optional<SpriteFrame> find(const std::string& name) override {
        if (name == "a") return SpriteFrame{0, {0, 1, 1, 0}, {8, 8}, {}};
        if (name == "b") return SpriteFrame{1, {0, 1, 1, 0}, {8, 8}, {}};
        return std::nullopt;
    }
    const SpriteImage* image(int) const override { return nullptr; }
};

class RenderUiBatching : public test::EngineTest {
protected:
    GameObject* widget(const std::string& name, GameObject* parent, const std::string& sprite) {
        GameObject* o = GameObject::create(name);
        if (parent) o->transform()->set_parent(parent->transform());
        o->add_component<RectTransform>();
        o->add_component<Image>()->set_sprite(sprite);
        return o;
    }
    TableSprites sprites_;
    UiBatcher batcher_{&sprites_, nullptr, Letterbox(720, 1280)};
};

TEST_F(RenderUiBatching, SameImageSharesABatchPlainQuadsJoinAnyAndMasksSplit) {
    GameObject* root = widget("root", nullptr, "");  // plain: joins the next sprite's batch
    widget("a1", root, "a");
    widget("a2", root, "a");
    widget("b1", root, "b");
    GameObject* view = widget("view", root, "");
    view->add_component<RectMask2D>();
    widget("a3", view, "a");  // clipped: a batch of its own
    widget("a4", root, "a");
    for (GameObject* r : UiBatcher::find_roots()) batcher_.add_tree(*r);
    const auto& batches = batcher_.batches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].image, 0);
    EXPECT_EQ(batches[0].count, 3u * 6u);  // root, a1, a2
    EXPECT_EQ(batches[1].image, 1);        // b1 and the mask's own plain quad
    EXPECT_EQ(batches[1].count, 2u * 6u);
    EXPECT_TRUE(batches[2].clip.has_value());
    EXPECT_EQ(batches[3].image, 0);
    EXPECT_FALSE(batches[3].clip.has_value());
    // The mask is the default 100x100 box at the layout's centre: pixels 310..410, 590..690.
    EXPECT_EQ(batches[2].clip->x, 310);
    EXPECT_EQ(batches[2].clip->y, 590);
    EXPECT_EQ(batches[2].clip->width, 100);
}

TEST_F(RenderUiBatching, HiddenAndMissingWidgetsAreSkippedOrPlain) {
    GameObject* root = widget("root", nullptr, "nope");  // missing sprite: a plain quad
    GameObject* off = widget("off", root, "a");
    off->set_active(false);
    widget("clear", root, "a")->get_component<Image>()->set_alpha(0.0f);
    for (GameObject* r : UiBatcher::find_roots()) batcher_.add_tree(*r);
    ASSERT_EQ(batcher_.batches().size(), 1u);
    EXPECT_EQ(batcher_.batches()[0].image, UiBatcher::NO_TEXTURE);
    EXPECT_EQ(batcher_.vertices().size(), 6u);
    EXPECT_EQ(batcher_.vertices()[0].textured, 0.0f);
}

// Text samples the glyph atlas, so it cannot share a sprite's batch; plain quads still join
// whatever batch is open, and one texture per batch is all the shader reads.
TEST_F(RenderUiBatching, TextGetsTheGlyphAtlasBatchesAndPlainQuadsJoinIt) {
    const auto font = FontLocator::find();
    if (!font) GTEST_SKIP() << "fontconfig finds no font";
    GlyphAtlas glyphs;
    ASSERT_TRUE(glyphs.open(*font)) << *font;
    UiBatcher batcher(&sprites_, &glyphs, Letterbox(720, 1280));
    GameObject* root = widget("panel", nullptr, "a");
    GameObject* label = widget("label", root, "");  // plain image under its own text
    label->add_component<Text>()->set_text("42");
    widget("flat", root, "");   // plain: joins the text's batch
    widget("icon", root, "a");  // back to the sprite: a new batch
    for (GameObject* r : UiBatcher::find_roots()) batcher.add_tree(*r);
    const auto& batches = batcher.batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].image, 0);  // panel and the label's plain quad
    EXPECT_EQ(batches[0].count, 2u * 6u);
    EXPECT_EQ(batches[1].image, UiBatcher::GLYPH_ATLAS);
    EXPECT_EQ(batches[1].count, 3u * 6u);  // two glyphs and the flat quad
    EXPECT_EQ(batches[2].image, 0);
    const auto& v = batcher.vertices();
    EXPECT_EQ(v[batches[1].first].textured, 1.0f);
    EXPECT_EQ(v[batches[1].first + batches[1].count - 1].textured, 0.0f);
}

}  // namespace
}  // namespace eng
