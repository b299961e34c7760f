// Widget templates copied the way the game copies list tiles: references inside the tile follow
// the copy, and the copy works on its own.
#include <gtest/gtest.h>

#include "engine/resources/engine_components.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using eng::GameObject;

class UiTemplateCopyTest : public test::UiTest {
protected:
    // The component types are registered here because these tests copy objects with instantiate(),
    // which the plain widget tests do not.
    void SetUp() override {
        UiTest::SetUp();
        eng::register_engine_components();
    }
};

// Covers references from the tile to itself, to its child and to an object outside it. The first
// two must be redirected to the copy, the last must not.
TEST_F(UiTemplateCopyTest, CopiedTilesPointAtTheirOwnParts) {
    GameObject* tile = make_box("tile", canvas_, 0, 0, 100, 100);
    GameObject* check = make_box("check", tile, 0, 0, 20, 20);
    auto* button = tile->add_component<eng::Button>();
    button->set_target_graphic(tile->get_component<eng::Image>());
    auto* toggle = tile->add_component<eng::Toggle>();
    toggle->set_graphic(check->get_component<eng::Image>());
    auto* scroll = tile->add_component<eng::ScrollRect>();
    scroll->set_content(check->get_component<eng::RectTransform>());
    // Created as an object of its own and not under the tile, which is what makes it an outside
    // reference.
    auto* group = GameObject::create("group")->add_component<eng::ToggleGroup>();
    toggle->set_group(group);

    GameObject* copy = eng::instantiate(tile, canvas_->transform());
    ASSERT_NE(copy, nullptr);
    // Looked up under the copy, so the comparisons below would fail if a field still pointed at
    // the template's child.
    GameObject* copy_check = copy->find("check");
    EXPECT_EQ(copy->get_component<eng::Button>()->target_graphic(),
              copy->get_component<eng::Image>());
    EXPECT_EQ(copy->get_component<eng::Toggle>()->graphic(),
              copy_check->get_component<eng::Image>());
    EXPECT_EQ(copy->get_component<eng::ScrollRect>()->content(),
              copy_check->get_component<eng::RectTransform>());
    // A reference outside the tile stays: the copy joins the same group.
    auto* copy_toggle = copy->get_component<eng::Toggle>();
    EXPECT_EQ(copy_toggle->group(), group);
    toggle->set_is_on(true);
    copy_toggle->set_is_on(true);
    // Turning the copy on switched the template off, so the shared group really knows both
    // toggles. The two marks then differ, so each toggle drives its own.
    EXPECT_FALSE(toggle->is_on());
    EXPECT_FALSE(check->get_component<eng::Image>()->shown());
    EXPECT_TRUE(copy_check->get_component<eng::Image>()->shown());
}

}  // namespace
