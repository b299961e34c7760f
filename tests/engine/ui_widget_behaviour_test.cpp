/*
 * Checks what toggles, scroll lists, layout groups and the safe area do once they are on a canvas.
 * Toggles and lists are driven by the finger or by their setters, while the layout groups are run
 * by a direct layout() call. Positions are read back as reference rectangles with y pointing up,
 * so a list's content rises as it scrolls towards its end. Toggle changes go into the shared
 * journal, which also proves that a refused or silent change was not reported.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace {

using eng::GameObject;
using eng::RectTransform;
using eng::ScrollRect;
using eng::Toggle;
using eng::ToggleGroup;
using eng::UiRect;

class UiWidgetBehaviourTest : public test::UiTest {
protected:
    // The mark is a child that covers the whole box, and a tap there still works the toggle. The
    // toggles made here share one spot, so a test with several of them has to use the setters and
    // not taps.
    Toggle* make_toggle(const std::string& name, ToggleGroup* group = nullptr) {
        GameObject* go = make_box(name, canvas_, 0, 0, 50, 50);
        GameObject* check = make_box("check", go, 0, 0, 50, 50);
        auto* t = go->add_component<Toggle>();
        t->set_graphic(check->get_component<eng::Image>());
        if (group) t->set_group(group);
        t->on_value_changed().add_listener(
            [name](bool on) { test::journal().push_back(name + (on ? ":on" : ":off")); });
        return t;
    }

    // A 400-unit viewport at y 100 with a content box pivoted on its top edge.
    ScrollRect* make_list(float content_height, GameObject** content_out = nullptr) {
        GameObject* view = make_box("view", canvas_, 100, 100, 400, 400);
        GameObject* content = make_box("content", view, 0, 0, 400, content_height, false);
        auto* rt = content->get_component<RectTransform>();
        rt->set_anchors({0, 1}, {0, 1});
        rt->set_pivot({0, 1});
        rt->set_anchored_position({0, 0});
        auto* scroll = view->add_component<ScrollRect>();
        scroll->set_content(rt);
        if (content_out) *content_out = content;
        return scroll;
    }
    // Measures scrolling in units: 500 at the start of the list and more the further it has
    // scrolled.
    static float content_top(const ScrollRect& s) {
        const UiRect r = s.content()->reference_rect();
        return r.y + r.height;
    }
};

TEST_F(UiWidgetBehaviourTest, ToggleFlipsShowsItsMarkAndReportsChanges) {
    Toggle* t = make_toggle("sound");
    eng::Image* check = t->graphic();
    EXPECT_FALSE(check->shown());
    tap({25, 25});
    EXPECT_TRUE(t->is_on());
    EXPECT_TRUE(check->shown());
    tap({25, 25});
    EXPECT_FALSE(check->shown());
    // Setting the same value again is no change; without notify nobody hears it.
    t->set_is_on(false);
    t->set_is_on_without_notify(true);
    EXPECT_TRUE(check->shown());
    t->set_interactable(false);
    tap({25, 25});
    EXPECT_TRUE(t->is_on());
    // Two taps, two entries: the repeated value, the silent change and the tap while locked left
    // none.
    EXPECT_EQ(take(), (std::vector<std::string>{"sound:on", "sound:off"}));
}

// Turning "b" on switches "a" off first, so the journal has "a:off" before "b:on".
TEST_F(UiWidgetBehaviourTest, ToggleGroupKeepsOneOn) {
    auto* group = GameObject::create("group")->add_component<ToggleGroup>();
    Toggle* a = make_toggle("a", group);
    Toggle* b = make_toggle("b", group);
    a->set_is_on(true);
    b->set_is_on(true);
    EXPECT_FALSE(a->is_on());
    EXPECT_EQ(group->first_active_toggle(), b);
    // The one that is on stays on until switching off is allowed.
    b->set_is_on(false);
    EXPECT_TRUE(b->is_on());
    group->set_allow_switch_off(true);
    b->set_is_on(false);
    EXPECT_FALSE(group->any_toggles_on());
    EXPECT_EQ(take(), (std::vector<std::string>{"a:on", "a:off", "b:on", "b:off"}));
}

TEST_F(UiWidgetBehaviourTest, ScrollNormalisedPositionIsClamped) {
    ScrollRect* s = make_list(1000);  // 600 units hidden
    EXPECT_FLOAT_EQ(s->vertical_normalized_position(), 1.0f);
    EXPECT_FLOAT_EQ(content_top(*s), 500.0f);
    struct Case {
        float set, reads, top;
    };
    // The top is 500 + (1 - position) * 600, so 0.5 gives 800. Values outside 0..1 are clamped,
    // and NaN reads back as 0 and does not spoil the position.
    const Case cases[] = {{0.0f, 0.0f, 1100.0f},  {0.5f, 0.5f, 800.0f}, {1.0f, 1.0f, 500.0f},
                          {-2.0f, 0.0f, 1100.0f}, {7.0f, 1.0f, 500.0f}, {NAN, 0.0f, 1100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        s->set_vertical_normalized_position(c.set);
        EXPECT_NEAR(s->vertical_normalized_position(), c.reads, 1e-5f);
        EXPECT_NEAR(content_top(*s), c.top, 1e-3f);
    }
    // Content that fits sits at the top whatever is asked.
    GameObject* short_content = nullptr;
    // 300 units of content in a 400-unit viewport leave nothing to scroll, so the position reads 1
    // even after 0 was asked for.
    ScrollRect* small = make_list(300, &short_content);
    small->set_vertical_normalized_position(0.0f);
    EXPECT_FLOAT_EQ(small->vertical_normalized_position(), 1.0f);
    EXPECT_FLOAT_EQ(content_top(*small), 500.0f);
}

// With inertia off the content moves only with the finger, which lets the exact positions be
// checked.
TEST_F(UiWidgetBehaviourTest, DraggingScrollsWithinTheEnds) {
    ScrollRect* s = make_list(1000);
    s->set_inertia(false);
    down({300, 300});
    move_to({300, 450});  // the drag begins here; the travel to get here does not scroll
    // Only these 50 units count, taking the top from 500 to 550.
    move_to({300, 500});
    EXPECT_TRUE(s->dragging());
    EXPECT_NEAR(content_top(*s), 550.0f, 1e-3f);
    // The finger moves 700 units up, but the top cannot pass 1100, where the 600 hidden units are
    // used up.
    move_to({300, 1200});  // far past the end: stops with the bottom at the viewport's bottom
    EXPECT_NEAR(s->vertical_normalized_position(), 0.0f, 1e-5f);
    move_to({300, 100});  // and back past the top
    up({300, 100});
    EXPECT_NEAR(s->vertical_normalized_position(), 1.0f, 1e-5f);
    EXPECT_FALSE(s->dragging());
}

// The first list is long enough to show the glide slowing down, the second short enough for the
// glide to run into its end.
TEST_F(UiWidgetBehaviourTest, InertiaGlidesOnSlowsDownAndStopsAtTheEnd) {
    ScrollRect* s = make_list(5000);
    down({300, 200});
    // Five moves of 30 units, one in each frame, build up the speed that the release carries on.
    for (int y = 230; y <= 350; y += 30) move_to({300, static_cast<float>(y)});
    up({300, 350});
    const float released = content_top(*s);
    const float speed = s->velocity();
    EXPECT_GT(speed, 0.0f);
    // A frame with no finger: the content moves on by its own speed and loses some of it.
    step();
    EXPECT_GT(content_top(*s), released);
    EXPECT_LT(s->velocity(), speed);
    frames(600);
    // The speed has to reach exactly zero and not just become small.
    EXPECT_EQ(s->velocity(), 0.0f);
    // A fling with more speed than list left ends clamped at the bottom, not beyond.
    ScrollRect* short_list = make_list(600);  // 200 hidden
    down({300, 200});
    move_to({300, 230});
    move_to({300, 330});
    up({300, 330});
    EXPECT_GT(short_list->velocity(), 0.0f);
    frames(100);
    EXPECT_NEAR(short_list->vertical_normalized_position(), 0.0f, 1e-5f);
    EXPECT_EQ(short_list->velocity(), 0.0f);
}

TEST_F(UiWidgetBehaviourTest, GridPlacesCellsInFixedColumns) {
    GameObject* content = make_box("content", canvas_, 0, 0, 720, 100, false);
    auto* content_rt = content->get_component<RectTransform>();
    // Hung from the top edge of the canvas, so fitting the height moves the bottom and leaves the
    // top at 1280.
    content_rt->set_anchors({0, 1}, {0, 1});
    content_rt->set_pivot({0, 1});
    content_rt->set_anchored_position({0, 0});  // top edge at 1280
    auto* grid = content->add_component<eng::GridLayoutGroup>();
    grid->set_cell_size({200, 100});
    grid->set_spacing({10, 20});
    grid->set_column_count(3);
    // Left, right, top, bottom: the first cell starts at x 15 with its top at 1280 - 30 = 1250.
    grid->set_padding({15, 0, 30, 40});
    grid->set_fit_height(true);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 8; ++i) {
        GameObject* cell = make_box("cell" + std::to_string(i), content, 0, 0, 10, 10);
        cell->get_component<RectTransform>()->set_pivot({0.5f, 0.5f});  // any pivot lays out
        cells.push_back(cell->get_component<RectTransform>());
    }
    // Done before layout(), so cell3 moves up into the third column, at 15 + 2 * 210 = 435.
    content->find("cell2")->set_active(false);  // inactive cells leave no gap
    grid->layout();

    struct Case {
        int cell;
        float left, top;
    };
    // The last case is cell7, the seventh active cell. It opens the third row, with its top two
    // steps of 100 + 20 below the first: 1250 - 240 = 1010.
    const Case cases[] = {
        {0, 15, 1250}, {1, 225, 1250}, {3, 435, 1250}, {4, 15, 1130}, {7, 15, 1010}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const UiRect r = cells[static_cast<size_t>(c.cell)]->reference_rect();
        EXPECT_FLOAT_EQ(r.x, c.left);
        EXPECT_FLOAT_EQ(r.y + r.height, c.top);
        EXPECT_FLOAT_EQ(r.width, 200.0f);
        EXPECT_FLOAT_EQ(r.height, 100.0f);
    }
    // Seven cells make three rows: 30 + 3 * 100 + 2 * 20 + 40.
    EXPECT_EQ(grid->row_count(), 3);
    EXPECT_FLOAT_EQ(content_rt->reference_rect().height, 410.0f);
    EXPECT_FLOAT_EQ(content_rt->reference_rect().y + 410.0f, 1280.0f);
}

TEST_F(UiWidgetBehaviourTest, VerticalLayoutHonoursMinimumHeights) {
    GameObject* list = make_box("list", canvas_, 100, 0, 500, 1280, false);
    auto* layout = list->add_component<eng::VerticalLayoutGroup>();
    layout->set_spacing(10);
    layout->set_padding({20, 30, 5, 0});
    GameObject* title = make_box("title", list, 0, 0, 50, 80);
    GameObject* picture = make_box("picture", list, 0, 0, 50, 40);
    // Wins over the picture's own height of 40.
    picture->add_component<eng::LayoutElement>()->set_min_height(300);
    GameObject* skipped = make_box("skipped", list, 0, 0, 50, 40);
    skipped->add_component<eng::LayoutElement>()->set_ignore_layout(true);
    GameObject* footer = make_box("footer", list, 0, 0, 50, 60);
    layout->layout();

    const auto box = [](GameObject* go) {
        return go->get_component<RectTransform>()->reference_rect();
    };
    // Worked down from the top: 1280 - 5 - 80 = 1195, then 1195 - 10 - 300 = 885, then 885 - 10 -
    // 60 = 815. The width is 500 - 20 - 30 = 450.
    EXPECT_EQ(box(title), (UiRect{120, 1195, 450, 80}));
    EXPECT_EQ(box(picture), (UiRect{120, 885, 450, 300}));
    EXPECT_EQ(box(footer), (UiRect{120, 815, 450, 60}));
    // The skipped box adds neither its height nor a gap, so there are two spacings for three
    // boxes.
    EXPECT_FLOAT_EQ(layout->preferred_height(), 5 + 80 + 10 + 300 + 10 + 60);
}

TEST_F(UiWidgetBehaviourTest, SafeAreaInReferenceUnits) {
    // 1080x1920 maps 1.5 pixels to a unit; a 90-pixel notch on top, 60 pixels at the bottom.
    eng::Application::set_safe_area({0, 60, 1080, 1770});
    // The pixels are divided by 1.5: 60 becomes 40 at the bottom and 1770 becomes 1180 in height.
    const UiRect r = eng::SafeArea::reference_rect();
    EXPECT_FLOAT_EQ(r.x, 0.0f);
    EXPECT_FLOAT_EQ(r.y, 40.0f);
    EXPECT_FLOAT_EQ(r.width, 720.0f);
    EXPECT_FLOAT_EQ(r.height, 1180.0f);
    // A wider screen letterboxes: the safe area is cut to the reference screen.
    eng::Application::reset_for_tests();
    // The height gives one pixel to a unit here, so the reference screen takes 720 of the 1600
    // pixels across and the other 880 lie outside it.
    eng::Application::set_screen(1600, 1280, 160.0f);
    EXPECT_EQ(eng::SafeArea::reference_rect(), (UiRect{0, 0, 720, 1280}));
}

}  // namespace
