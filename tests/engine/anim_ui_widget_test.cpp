/*
 * Checks the layout and drawing state of UI widgets: boxes placed by anchors, pivot and size,
 * nested boxes with scale and rotation, the fill amount of images, and colour tweens. Layout tests
 * compare rectangles worked out by hand in a 720 by 1280 reference screen whose origin is at the
 * bottom left. Tween tests run engine frames and read the widgets halfway, then destroy one under
 * a running tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine_fixture.h"

namespace {

using eng::GameObject;
using eng::Image;
using eng::RectTransform;
using eng::UiRect;

class UiWidgetTest : public test::EngineTest {};

TEST_F(UiWidgetTest, RectFollowsAnchorsPivotAndPosition) {
    const UiRect parent{0.0f, 0.0f, 720.0f, 1280.0f};
    struct Case {
        const char* what;
        glm::vec2 anchor_min, anchor_max, pivot, position, size;
        UiRect expected;
    };
    // The size is the anchor span plus size_delta, and the pivot sits on the same fraction of that
    // span, moved by the position. For the split anchors the span is 180 to 540, so the width is
    // 360 + 20 = 380. Pivot x is 540 + 5 = 545, and with pivot 1 the left edge is 545 - 380 = 165.
    // For the top-left box, y is 1280 - 30 - 100 = 1150.
    const Case cases[] = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {310, 615, 100, 50}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {200, 100},
         {20, 1150, 200, 100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -80},
         {20, 40, 680, 1200}},
        {"bottom strip, pivot bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {0, 120},
         {0, 10, 720, 120}},
        {"split anchors, offset pivot",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {1, 0},
         {5, 0},
         {20, 60},
         {165, 640, 380, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rt = GameObject::create("w")->add_component<RectTransform>();
        rt->set_anchors(c.anchor_min, c.anchor_max);
        rt->set_pivot(c.pivot);
        rt->set_anchored_position(c.position);
        rt->set_size_delta(c.size);
        const UiRect r = rt->rect_in(parent);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
        // A top-level box lays out in the reference screen.
        EXPECT_EQ(rt->reference_rect(), r);
    }
}

TEST_F(UiWidgetTest, NestedBoxesCarryParentLayoutScaleAndRotation) {
    GameObject* panel = GameObject::create("panel");
    auto* prt = panel->add_component<RectTransform>();
    prt->set_anchors({0, 0}, {0, 0});
    prt->set_pivot({0, 0});
    prt->set_anchored_position({100, 200});
    prt->set_size_delta({400, 300});

    GameObject* button = GameObject::create("button");
    button->transform()->set_parent(panel->transform(), false);
    auto* brt = button->add_component<RectTransform>();
    brt->set_anchors({1, 1}, {1, 1});
    brt->set_pivot({1, 1});
    brt->set_size_delta({50, 40});
    // The panel's top-right corner is (500, 500). With its own pivot there too, the button starts
    // at 500 - 50 and 500 - 40.
    EXPECT_EQ(brt->reference_rect(), (UiRect{450, 460, 50, 40}));
    EXPECT_TRUE(brt->contains_reference_point({475, 480}));
    EXPECT_FALSE(brt->contains_reference_point({445, 480}));

    // The panel scaled by 2 about its pivot (its bottom-left corner) doubles the offsets too.
    panel->transform()->set_local_scale(glm::vec3(2.0f));
    // The button's offset inside the panel, (350, 260), doubles and is added to the panel's fixed
    // corner: 100 + 700 = 800 and 200 + 520 = 720.
    EXPECT_EQ(brt->reference_rect(), (UiRect{800, 720, 100, 80}));

    // A box turned 90 degrees about its centre swaps its extents and hits accordingly.
    panel->transform()->set_local_scale(glm::vec3(1.0f));
    brt->set_pivot({0.5f, 0.5f});
    // Moving the pivot to the centre would shift the box, so the position takes back half its
    // size. The centre stays at (475, 480).
    brt->set_anchored_position({-25, -20});
    button->transform()->set_local_euler_angles({0, 0, 90});
    // The result is the upright rectangle around the turned box, x from 455 to 495 and y from 455
    // to 505. The two points below lie inside and outside it.
    const UiRect turned = brt->reference_rect();
    EXPECT_NEAR(turned.width, 40.0f, 1e-3f);
    EXPECT_NEAR(turned.height, 50.0f, 1e-3f);
    EXPECT_TRUE(brt->contains_reference_point({475, 500}));   // above the unturned box
    EXPECT_FALSE(brt->contains_reference_point({452, 480}));  // left of the turned box
}

TEST_F(UiWidgetTest, FillAmountStaysWithinZeroAndOne) {
    auto* image = GameObject::create("gauge")->add_component<Image>();
    // Infinity clamps to the near end like other large values. NaN fails ordinary comparisons and
    // could slip through a simple clamp, so it has its own row and reads 0.
    const float cases[][2] = {{0.3f, 0.3f},
                              {-0.5f, 0.0f},
                              {1.7f, 1.0f},
                              {std::numeric_limits<float>::infinity(), 1.0f},
                              {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    image->set_fill_method(Image::FillMethod::kRadial360);
    for (const auto& c : cases) {
        image->set_fill_amount(c[0]);
        EXPECT_EQ(image->fill_amount(), c[1]) << c[0];
    }
    image->set_fill_amount(0.25f);
    // A quarter of the full 360 degree sweep is 90 degrees.
    EXPECT_FLOAT_EQ(image->fill_degrees(), 90.0f);
}

TEST_F(UiWidgetTest, ColourTweensAreKeyedByWidgetAndStopWithIt) {
    auto& tweens = eng::TweenManager::instance();
    GameObject* go = GameObject::create("label");
    auto* image = go->add_component<Image>();
    auto* text = go->add_component<eng::Text>();
    eng::do_color(*image, {1.0f, 0.0f, 0.0f, 1.0f}, 0.2f)->set_ease(eng::Ease::kLinear);
    eng::do_fade(*text, 0.0f, 0.2f)->set_ease(eng::Ease::kLinear);
    // Both widgets sit on one object, so the tweens must be keyed by component; keyed by object,
    // they couldn't be told apart.
    EXPECT_TRUE(tweens.is_tweening(image));
    EXPECT_TRUE(tweens.is_tweening(text));
    frames(5);  // 0.1 s
    // Halfway, green has gone from 1 to 0.5 on its way to red. The text's fade leaves its red
    // channel at 1.
    EXPECT_NEAR(image->color().y, 0.5f, 1e-4f);
    EXPECT_NEAR(text->color().w, 0.5f, 1e-4f);
    EXPECT_EQ(text->color().x, 1.0f);

    // A fill tween drives through the clamp: it cannot overshoot the gauge.
    image->set_fill_amount(0.0f);
    eng::do_fill_amount(*image, 2.0f, 0.2f)->set_ease(eng::Ease::kLinear);
    // 0.16 s of 0.2 s is 80 percent of the way to 2, which the setter clamps to 1.
    frames(8);  // 1.6 on the way
    EXPECT_EQ(image->fill_amount(), 1.0f);

    eng::do_fade(*image, 0.0f, 1.0f);
    eng::destroy(go);
    // 60 frames are 1.2 s, longer than the 1 s fade, so the tween has had time both to meet the
    // dead widget and to finish.
    frames(60);  // the tween outlives the widget without touching it
    EXPECT_FALSE(tweens.is_tweening(image));
}

}  // namespace
