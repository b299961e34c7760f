#include "core/setup.h"

#include <gtest/gtest.h>

#include "core/game_components.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_document_loader.h"
#include "engine/resources_fixture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "support/game_world.h"

namespace {

class SetupTest : public test::ResourcesTest {
protected:
    // The engine's reset frees the scene's Setup without its on_destroy: the game's instance
    // pointer goes here, or it dangles into the next test.
    void TearDown() override {
        ResourcesTest::TearDown();
        reset_game_world();
    }
};

TEST_F(SetupTest, TheSceneOverridesSomeTuningAndKeepsTheRest) {
    register_game_components();
    eng::SceneDocumentLoader::install();
    write("Scene/tuning",
          R"({"objects": [{"name": "Setup", "components": [
                {"type": "Setup", "GEAR_SPEED": 0.5, "BOUNCE_GOLD_REWARD": 250,
                 "BOUNCE_LV_FAIL_COLOR": [0, 0, 1, 1], "SELECT_MODE_POS": [1, 2, 3]}]}]})");
    ASSERT_TRUE(eng::SceneManager::load_scene("tuning"));
    frame();
    ASSERT_NE(::Setup::inst_, nullptr);
    const ::Setup& s = *::Setup::inst_;
    EXPECT_FLOAT_EQ(s.GEAR_SPEED, 0.5f);
    EXPECT_EQ(s.BOUNCE_GOLD_REWARD, 250);
    EXPECT_EQ(s.BOUNCE_LV_FAIL_COLOR, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(s.SELECT_MODE_POS, glm::vec3(1, 2, 3));
    // Untouched fields keep the record's own defaults.
    EXPECT_FLOAT_EQ(s.PERFECT_ACCEL, 1.5f);
    EXPECT_EQ(s.FIRST_GAME_GOLD_GIVE, 1000);
    EXPECT_EQ(s.SELECT_MODE_ROT, glm::vec3(11.9f, -104.0f, 3.7f));
    EXPECT_TRUE(take_errors().empty());
}

}  // namespace
