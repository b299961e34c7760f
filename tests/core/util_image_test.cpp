/*
 * Checks that recolouring through Util walks a whole transform subtree. SetUp clears the engine
 * and builds panel, row and icon as a chain, plus a sibling outside it; each test passes the
 * panel's transform and then reads the colours back through the saved component pointers. TearDown
 * resets the engine again, so no object carries over into the next test.
 */
#include <gtest/gtest.h>

#include "core/util.h"
#include "engine/app/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using eng::GameObject;
using eng::Image;

// A panel with an image, a child without one, an inactive grandchild image and a text label.
class UtilImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::reset_for_tests();
        panel_ = GameObject::create("panel");
        panel_image_ = panel_->add_component<Image>();
        panel_image_->set_color({1.0f, 0.0f, 0.0f, 1.0f});
        GameObject* row = GameObject::create("row");
        row->transform()->set_parent(panel_->transform());
        GameObject* icon = GameObject::create("icon");
        icon->transform()->set_parent(row->transform());
        icon_image_ = icon->add_component<Image>();
        icon_image_->set_color({0.0f, 0.5f, 1.0f, 0.8f});
        // The icon is inactive when the tests run, so the expectations on its image show that
        // switched-off objects are recoloured too.
        icon->set_active(false);
        label_ = row->add_component<eng::Text>();
        sibling_ = GameObject::create("sibling")->add_component<Image>();
    }
    void TearDown() override { eng::Engine::reset_for_tests(); }

    GameObject* panel_ = nullptr;
    Image* panel_image_ = nullptr;
    Image* icon_image_ = nullptr;
    eng::Text* label_ = nullptr;
    Image* sibling_ = nullptr;
};

TEST_F(UtilImageTest, AlphaReachesEveryImageBelowAndKeepsTheirColours) {
    Util::set_image_alpha(panel_->transform(), 0.25f);
    // Only the fourth component changes: red stays 1, 0, 0 while alpha goes from 1 to 0.25.
    EXPECT_EQ(panel_image_->color(), glm::vec4(1.0f, 0.0f, 0.0f, 0.25f));
    EXPECT_EQ(icon_image_->color(), glm::vec4(0.0f, 0.5f, 1.0f, 0.25f));
    // Only images: labels and objects outside the tree keep their alpha.
    EXPECT_EQ(label_->color().w, 1.0f);
    EXPECT_EQ(sibling_->color().w, 1.0f);
}

TEST_F(UtilImageTest, ColourReplacesEveryImageBelow) {
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    Util::set_image_color(panel_->transform(), grey);
    EXPECT_EQ(panel_image_->color(), grey);
    EXPECT_EQ(icon_image_->color(), grey);
    // No test sets this image's colour, so opaque white is the default of a new Image.
    EXPECT_EQ(sibling_->color(), glm::vec4(1.0f));
    // No target: nothing happens.
    Util::set_image_color(nullptr, grey);
    Util::set_image_alpha(nullptr, 0.0f);
}

}  // namespace
