// The camera rig as the game scene ships it: the skin view takes the camera away and gives it
// back exactly where the scene put it, not at the pivot's origin inside the boat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/game_components.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/json.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/scene_document_loader.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "platform/temp_folder.h"
#include "sim/cam_script.h"
#include "sim_fixture.h"

namespace {

namespace fs = std::filesystem;

class ShippedCameraRigTest : public simtest::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        packaged_ = eng::ResourceFiles::root();
        fs::create_directories(root_.path() / "Scene");
        std::ifstream in(packaged_ / "Scene" / "in_game.json");
        eng::Json doc = eng::Json::parse(in);
        eng::Json kept = eng::Json::array();
        for (const auto& node : doc["objects"]) {
            if (node.value("name", "") == "cam_mover") kept.push_back(node);
        }
        doc["objects"] = kept;
        std::ofstream(root_.path() / "Scene" / "in_game.json") << doc.dump(1);
        eng::ResourceFiles::set_root(root_.path());
        eng::register_engine_components();
        register_game_components();
        eng::SceneDocumentLoader::install();
        scene_ = eng::SceneManager::load_scene("in_game");
        ASSERT_NE(scene_, nullptr);
        eng::GameObject* mover = scene_->find("cam_mover");
        ASSERT_NE(mover, nullptr);
        cam_ = mover->get_component<CamScript>();
        ASSERT_NE(cam_, nullptr);
        ASSERT_TRUE(cam_->main_cam_ && cam_->pivot_node_);
    }
    void TearDown() override {
        SimTest::TearDown();
        eng::ResourceFiles::set_root(packaged_);
    }

    TempFolder root_;
    fs::path packaged_;
    eng::Scene* scene_ = nullptr;
    CamScript* cam_ = nullptr;
};

TEST_F(ShippedCameraRigTest, TheCameraSitsOnThePivotAndComesBackThereAfterTheSkinView) {
    eng::Transform& camera = *cam_->main_cam_;
    // The rig is mover, pivot, camera: the camera's own pose is the pivot's, so the code that
    // puts it back at the pivot's origin restores the shot the scene was made with.
    EXPECT_EQ(camera.parent(), cam_->pivot_node_.get());
    EXPECT_EQ(cam_->pivot_node_->parent(), cam_->transform());
    EXPECT_EQ(camera.local_position(), glm::vec3(0.0f));
    const glm::vec3 shot = camera.position();
    EXPECT_GT(glm::distance(shot, cam_->transform()->position()), 3.0f) << "behind and above";

    const ::Setup defaults;
    cam_->set_boat_select_mode(true);
    frames(20);
    EXPECT_NEAR(glm::distance(camera.local_position(), defaults.SELECT_MODE_POS), 0.0f, 1e-4f);
    cam_->set_boat_select_mode(false);
    frames(20);
    EXPECT_EQ(camera.parent(), cam_->pivot_node_.get());
    EXPECT_NEAR(glm::distance(camera.position(), shot), 0.0f, 1e-3f);
}

}  // namespace
