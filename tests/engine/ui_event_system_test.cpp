/*
 * Drives the event system with a finger and with scripted clicks, and checks who hears what. A
 * press is sent to the topmost raycast target under the finger or to a handler above it in the
 * hierarchy, and then ends as a click or, past the drag threshold, as a drag. Recorders write
 * their events into a shared journal that take() hands over and empties, so the order of the calls
 * is checked along with their presence. Buttons and toggles are judged by their listeners, state
 * and tint instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using eng::Button;
using eng::EventSystem;
using eng::GameObject;
using eng::Image;

class UiEventSystemTest : public test::UiTest {};

// Each point is chosen so that one rule alone decides the answer: nesting, sibling order, object
// state, masking or canvas sort order.
TEST_F(UiEventSystemTest, RaycastFindsTheTopmostTarget) {
    // Canvas (0): full-screen back, a panel with a nested button, two overlapping siblings, and
    // targets that are inactive, disabled, transparent or not raycast targets.
    make_box("back", canvas_, 0, 0, 720, 1280);
    GameObject* panel = make_box("panel", canvas_, 100, 100, 400, 400);
    // Has no image, so it only shifts its child: 100 + 50 + 10 puts the button's corner at 160.
    GameObject* holder = make_box("holder", panel, 50, 50, 300, 300, false);
    make_box("button", holder, 10, 10, 100, 100);  // reference 160..260
    make_box("first", canvas_, 600, 600, 100, 100);
    // Covers 650..710 on both axes and "first" covers 600..700, so (680, 680) lies in both and
    // sibling order decides.
    make_box("second", canvas_, 650, 650, 60, 60);  // later sibling, on top
    make_box("inactive", canvas_, 0, 1000, 100, 100)->set_active(false);
    make_box("disabled", canvas_, 100, 1000, 100, 100)->get_component<Image>()->set_enabled(false);
    // Zero alpha does not take an image out of the raycast: the point over this box still hits it,
    // unlike the disabled box beside it.
    make_box("clear", canvas_, 200, 1000, 100, 100)->get_component<Image>()->set_alpha(0.0f);
    make_box("ignored", canvas_, 300, 1000, 100, 100)
        ->get_component<Image>()
        ->set_raycast_target(false);
    // A masked list: its item pokes out of the mask above it.
    GameObject* mask = make_box("mask", canvas_, 400, 800, 100, 100, false);
    mask->add_component<eng::RectMask2D>();
    // Reaches from y 800 to 1000 while the mask ends at 900. The point (450, 950) is inside the
    // item but outside the mask, so it falls through to "back".
    make_box("item", mask, 0, 0, 100, 200);
    // A later canvas with a lower sort order stays below; a higher one covers everything.
    GameObject* low = make_canvas("low", -1);
    // Covers the whole screen, yet no case in the table expects it, since "back" on the higher
    // canvas covers the same area.
    make_box("under", low, 0, 0, 720, 1280);
    GameObject* popup = make_canvas("popup", 5);
    make_box("popup_box", popup, 600, 100, 100, 100);

    struct Case {
        glm::vec2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{20, 20}, "back"},    {{120, 120}, "panel"},  {{200, 200}, "button"},
        {{620, 620}, "first"}, {{680, 680}, "second"}, {{50, 1050}, "back"},
        {{150, 1050}, "back"}, {{250, 1050}, "clear"}, {{350, 1050}, "back"},
        {{450, 850}, "item"},  {{450, 950}, "back"},   {{650, 150}, "popup_box"},
    };
    for (const Case& c : cases) {
        GameObject* hit = EventSystem::raycast(c.point);
        // Stops the test on a miss, because the next line reads the name through this pointer.
        ASSERT_NE(hit, nullptr) << c.expected;
        EXPECT_EQ(hit->name(), c.expected) << c.point.x << "," << c.point.y;
    }
    // An inactive canvas takes nothing: the low one shows through.
    canvas_->set_active(false);
    popup->set_active(false);
    EXPECT_EQ(EventSystem::raycast({200, 200})->name(), "under");
}

TEST_F(UiEventSystemTest, ButtonOverTapAreaTakesTheTap) {
    make_recorder(make_box("tap_area", canvas_, 0, 0, 720, 1280));
    auto* button = make_box("btn_start", canvas_, 260, 200, 200, 100)->add_component<Button>();
    int clicks = 0;
    button->on_click().add_listener([&] { ++clicks; });

    tap({360, 250});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(take().empty()) << "the tap area heard a tap meant for the button";
    // The target is still remembered after the finger has gone up.
    EXPECT_EQ(events_->current_target()->name(), "btn_start");

    tap({360, 900});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(take(), (std::vector<std::string>{"tap_area:down", "tap_area:up", "tap_area:click"}));

    // Not interactable: no click, and the tap still stops at the button.
    button->set_interactable(false);
    tap({360, 250});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(take().empty());
}

// Walks the button through pressed, slid off, released and disabled, reading the tint after each
// step.
TEST_F(UiEventSystemTest, ButtonColourStatesTintItsImage) {
    GameObject* go = make_box("btn", canvas_, 0, 0, 200, 200);
    auto* image = go->get_component<Image>();
    image->set_color({1.0f, 0.5f, 0.0f, 1.0f});
    auto* button = go->add_component<Button>();
    button->set_target_graphic(image);
    const eng::ColorBlock colors = button->colors();

    down({100, 100});
    EXPECT_EQ(button->current_state(), eng::Selectable::State::kPressed);
    EXPECT_EQ(image->state_tint(), colors.pressed);
    move_to({400, 400});  // slid off while held
    // The pressed tint goes as soon as the finger leaves the 200-unit box, without waiting for the
    // release.
    EXPECT_EQ(image->state_tint(), colors.normal);
    up({400, 400});
    EXPECT_EQ(image->state_tint(), colors.normal);
    button->set_interactable(false);
    EXPECT_EQ(image->state_tint(), colors.disabled);
    // The state only tints: the image keeps the colour the game gave it.
    EXPECT_EQ(image->color(), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
}

// Both events of the press go to "a", where it began. "b" hears nothing although the finger is
// lifted over it, and "a" gets no click because the release was elsewhere.
TEST_F(UiEventSystemTest, ClickNeedsUpOnTheSameTarget) {
    make_recorder(make_box("a", canvas_, 0, 0, 300, 300));
    make_recorder(make_box("b", canvas_, 400, 0, 300, 300));
    // The threshold counts screen pixels. The 400-unit slide is 600 pixels, so it stays far below
    // this and no drag events mix into the journal.
    events_->set_drag_threshold(100000);  // only the target matters here
    down({100, 100});
    move_to({500, 100});
    up({500, 100});
    EXPECT_EQ(take(), (std::vector<std::string>{"a:down", "a:up"}));
}

TEST_F(UiEventSystemTest, DragThresholdSeparatesClicksFromDrags) {
    // 1.5 screen pixels per reference unit: 20 px is 13.33 units.
    struct Case {
        float travel;  // reference units to the right
        std::vector<std::string> expected;
    };
    // The two middle rows straddle the threshold of 20 pixels: 13 units are 19.5 pixels and still
    // click, 14 units are 21 pixels and drag. A drag replaces the click, and its end is reported
    // after the up.
    const Case cases[] = {
        {0.0f, {"pad:down", "pad:up", "pad:click"}},
        {13.0f, {"pad:down", "pad:up", "pad:click"}},
        {14.0f, {"pad:down", "pad:begin_drag", "pad:drag", "pad:up", "pad:end_drag"}},
        {200.0f, {"pad:down", "pad:begin_drag", "pad:drag", "pad:up", "pad:end_drag"}},
    };
    make_recorder(make_box("pad", canvas_, 0, 0, 720, 1280));
    events_->set_drag_threshold(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.travel);
        down({100, 100});
        move_to({100 + c.travel, 100});
        up({100 + c.travel, 100});
        EXPECT_EQ(take(), c.expected);
        EXPECT_FALSE(events_->pointer_down());
    }
}

// The button takes the press, but it does not handle drags, so once the finger has travelled far
// enough the drag goes to the list above it in the hierarchy.
TEST_F(UiEventSystemTest, DraggingAButtonInsideADragHandlerCancelsItsClick) {
    GameObject* list = make_box("list", canvas_, 0, 0, 720, 1280);
    make_recorder(list);
    GameObject* go = make_box("btn", list, 100, 100, 200, 200);
    auto* button = go->add_component<Button>();
    button->set_target_graphic(go->get_component<Image>());
    int clicks = 0;
    button->on_click().add_listener([&] { ++clicks; });

    down({150, 150});
    // The list must not hear the down, as the button has taken it. For the same reason no
    // "list:up" appears at the end.
    EXPECT_TRUE(take().empty());
    // 100 units upwards, or 150 pixels, and still inside the button's box. The click is therefore
    // lost to the drag and not to leaving the button.
    move_to({150, 250});
    // The drag goes to the list; the button hears its up at once and stops looking pressed.
    EXPECT_EQ(take(), (std::vector<std::string>{"list:begin_drag", "list:drag"}));
    EXPECT_EQ(button->current_state(), eng::Selectable::State::kHighlighted);
    up({150, 150});
    // The release comes at a new position, so the list gets one more drag before the end.
    EXPECT_EQ(take(), (std::vector<std::string>{"list:drag", "list:end_drag"}));
    EXPECT_EQ(clicks, 0);
}

// A scripted click finds its object by path and not by position: the boxes share one spot and the
// label lies on top, yet the start button is still reached. It does obey the object's state, and a
// refusal is logged as an error.
TEST_F(UiEventSystemTest, ScriptedClicksByPath) {
    GameObject* lobby = make_box("Lobby", canvas_, 0, 0, 720, 1280, false);
    auto* start = make_box("btn_start", lobby, 0, 0, 100, 100)->add_component<Button>();
    auto* locked = make_box("btn_locked", lobby, 0, 0, 100, 100)->add_component<Button>();
    locked->set_interactable(false);
    make_box("btn_hidden", lobby, 0, 0, 100, 100)->add_component<Button>();
    lobby->find("btn_hidden")->set_active(false);
    auto* sound = make_box("tg_sound", lobby, 0, 0, 100, 100)->add_component<eng::Toggle>();
    // Has an image but nothing that handles a click, which is the last failure in the table.
    make_box("label", lobby, 0, 0, 100, 100);
    int starts = 0;
    start->on_click().add_listener([&] { ++starts; });
    int locked_clicks = 0;
    locked->on_click().add_listener([&] { ++locked_clicks; });

    struct Case {
        const char* path;
        bool ok;
        const char* error_part;
    };
    const Case cases[] = {
        {"Canvas/Lobby/btn_start", true, ""},
        {"Canvas/Lobby/tg_sound", true, ""},
        {"Canvas/Lobby/btn_missing", false, "no such object"},
        {"Canvas/Lobby/btn_hidden", false, "not active"},
        {"Canvas/Lobby/btn_locked", false, "not interactable"},
        {"Canvas/Lobby/label", false, "no button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case must account for its own errors, so those of the case before are dropped.
        errors_.clear();
        eng::Input::push_click(c.path);
        // The click is only queued until a frame runs, so results and errors can be read after
        // this step and not before.
        step();
        if (c.ok) {
            EXPECT_TRUE(errors_.empty());
        } else {
            // Exactly one error is expected, and it must name both the path and the reason.
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_NE(errors_[0].find(c.path), std::string::npos) << errors_[0];
            EXPECT_NE(errors_[0].find(c.error_part), std::string::npos) << errors_[0];
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(locked_clicks, 0);
    EXPECT_TRUE(sound->is_on());
}

// The first event system stays current when a second one is added. A count of one per tap shows
// that they do not both handle the same finger.
TEST_F(UiEventSystemTest, OnlyOneEventSystemWorks) {
    auto* second = GameObject::create("EventSystem2")->add_component<EventSystem>();
    EXPECT_EQ(EventSystem::current(), events_);
    auto* button = make_box("btn", canvas_, 0, 0, 100, 100)->add_component<Button>();
    int clicks = 0;
    button->on_click().add_listener([&] { ++clicks; });
    tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // Deactivating the current system hands over to the second, and the next tap arrives with no
    // other set-up.
    events_->game_object()->set_active(false);
    EXPECT_EQ(EventSystem::current(), second);
    tap({50, 50});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
