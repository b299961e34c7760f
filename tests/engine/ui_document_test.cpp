// A lobby built from a document: the widgets' fields arrive, references resolve by path, and
// taps and scripted clicks reach the copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "resources_fixture.h"

namespace {

using ::testing::IsEmpty;

class UiDocumentTest : public test::ResourcesTest {
protected:
    // The component types are registered before any document is loaded, because the document names
    // them by string. Input and Application hold static state, so both start from a reset.
    void SetUp() override {
        ResourcesTest::SetUp();
        eng::register_engine_components();
        eng::Input::reset_for_tests();
        eng::Application::reset_for_tests();
    }
    // Clears the static input and application state before the base fixture shuts down, so a
    // finger or screen setting does not reach the next test.
    void TearDown() override {
        eng::Input::reset_for_tests();
        eng::Application::reset_for_tests();
        ResourcesTest::TearDown();
    }
};

// Object references are written as full paths from the root, the root's own name included. The
// scroll content is anchored to the top edge of its list with a height of zero, so any height it
// has later comes from the grid's fit_height.
constexpr const char* LOBBY = R"({
  "name": "Canvas",
  "components": [
    {"type": "Canvas", "sort_order": 3},
    {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}],
  "children": [
    {"name": "Lobby", "components": [
       {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}],
     "children": [
       {"name": "btn_start", "components": [
          {"type": "RectTransform", "anchored_position": [0, -300], "size_delta": [300, 120]},
          {"type": "Image", "color": [1, 0.5, 0, 1]},
          {"type": "Button", "target_graphic": "Canvas/Lobby/btn_start",
           "pressed_color": [0.5, 0.5, 0.5, 1]}]},
       {"name": "list", "components": [
          {"type": "RectTransform", "anchored_position": [0, 200], "size_delta": [600, 400]},
          {"type": "Image"},
          {"type": "RectMask2D"},
          {"type": "ScrollRect", "content": "Canvas/Lobby/list/content", "inertia": false}],
        "children": [
          {"name": "content", "components": [
             {"type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [1, 1],
              "pivot": [0.5, 1], "size_delta": [0, 0]},
             {"type": "GridLayoutGroup", "cell_size": [180, 180], "spacing": [10, 10],
              "column_count": 3, "fit_height": true}],
           "children": [{"name": "a", "components": [{"type": "RectTransform"}]},
                        {"name": "b", "components": [{"type": "RectTransform"}]},
                        {"name": "c", "components": [{"type": "RectTransform"}]},
                        {"name": "d", "components": [{"type": "RectTransform"}]}]}]}]},
    {"name": "EventSystem", "components": [{"type": "EventSystem", "drag_threshold": 25}]}]
})";

// Follows one document from text to prefab to live objects, then drives the result by finger and
// by script to show that the copy is wired up and not just filled with values.
TEST_F(UiDocumentTest, LobbyFromADocumentTakesTapsAndClicks) {
    write("Prefab/lobby", LOBBY);
    auto lobby = eng::Resources::load_prefab("Prefab/lobby");
    ASSERT_TRUE(lobby);
    // Checked before the copy is made, so a complaint about the document itself shows up here and
    // not as a puzzling failure further down.
    EXPECT_THAT(take_errors(), IsEmpty());
    eng::GameObject* canvas = eng::instantiate(lobby);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->get_component<eng::Canvas>()->sort_order(), 3);
    auto* events = eng::EventSystem::current();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->drag_threshold(), 25);

    eng::GameObject* start = canvas->find("Lobby/btn_start");
    auto* button = start->get_component<eng::Button>();
    // The document gives only the path of an object; the field ends up holding the Image found on
    // that object.
    EXPECT_EQ(button->target_graphic(), start->get_component<eng::Image>());
    EXPECT_EQ(button->colors().pressed, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    int clicks = 0;
    button->on_click().add_listener([&] { ++clicks; });

    // A tap on the button's centre (360, 340 in reference units, y up), then a scripted click.
    const glm::vec2 at = eng::Input::reference_to_screen({360, 340});
    // Each input is queued first, then taken up by begin_frame(), then handled by frame(). Down
    // and up get a frame each, so the target can be checked while the finger is still held.
    eng::Input::pointer_down(1, at);
    eng::Input::begin_frame();
    frame();
    EXPECT_EQ(events->current_target(), start);
    eng::Input::pointer_up(1, at);
    eng::Input::begin_frame();
    frame();
    eng::Input::push_click("Canvas/Lobby/btn_start");
    eng::Input::begin_frame();
    frame();
    // One click from the tap and one from the script: both routes end at the same listener.
    EXPECT_EQ(clicks, 2);

    // The grid sized the scroll content for two rows of three.
    auto* scroll = canvas->find("Lobby/list")->get_component<eng::ScrollRect>();
    EXPECT_EQ(scroll->content(),
              canvas->find("Lobby/list/content")->get_component<eng::RectTransform>());
    // Four cells in three columns need two rows: 2 * 180 + 10 of spacing = 370.
    EXPECT_FLOAT_EQ(scroll->content()->reference_rect().height, 370.0f);
}

}  // namespace
