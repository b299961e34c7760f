// Scene documents through SceneManager: load_scene("in_game") builds, wires and wakes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/scene_document_loader.h"
#include "engine/scene/scene.h"
#include "resources_fixture.h"

using test::Mover;
using test::Wired;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;

namespace {

// Installs the document loader and writes one prefab that the first test places in its scene. The
// prefab's reference starts with the prefab root's own name, "board/ramp".
class SceneDocumentTest : public test::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        eng::SceneDocumentLoader::install();
        write("Prefab/board", R"({"name": "board", "components": [{"type": "Mover",
                                  "target_": "board/ramp"}], "children": [{"name": "ramp"}]})");
    }
};

// The two Wired components refer to each other, and the first names a button that comes later in
// the document. References can therefore be resolved only once the whole tree is built, and awake
// has to wait until after that.
TEST_F(SceneDocumentTest, LoadSceneBuildsWiresAndWakesTheDocument) {
    write("Scene/in_game", R"({"objects": [
      {"name": "Mgr", "components": [{"type": "Wired", "target_": "Canvas/Lobby/btn_start"}]},
      {"name": "Canvas", "children": [{"name": "Lobby", "children": [
          {"name": "btn_start", "components": [{"type": "Wired", "target_": "Mgr"}]}]}]},
      {"prefab": "Prefab/board", "position": [0, 0, 40]}
    ]})");
    eng::Scene* scene = eng::SceneManager::load_scene("in_game");
    ASSERT_NE(scene, nullptr);
    EXPECT_THAT(take_errors(), SizeIs(0));
    EXPECT_EQ(eng::SceneManager::active_scene(), scene);
    // Mgr, Canvas and the prefab's board; Lobby and the button hang below Canvas and do not count.
    EXPECT_EQ(scene->root_count(), 3);
    eng::GameObject* button = scene->find("Canvas/Lobby/btn_start");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(scene->find("Mgr")->get_component<Wired>()->target_.get(), button);
    // Each awake already saw its reference, pointing into the loaded scene.
    EXPECT_THAT(take(), ElementsAre("Mgr:awake:btn_start@in_game", "Mgr:on_enable",
                                    "btn_start:awake:Mgr@in_game", "btn_start:on_enable"));
    // The position comes from the scene's node, not from the prefab. The Mover's reference must
    // lead to the ramp of this placed copy.
    eng::GameObject* board = scene->find("board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->transform()->position(), glm::vec3(0, 0, 40));
    EXPECT_EQ(board->get_component<Mover>()->target_.get(), scene->find("board/ramp"));
    frame();
    // Awake and enable were drained above, so a second wake-up in the first frame would show here.
    EXPECT_THAT(take(), ElementsAre("Mgr:update", "btn_start:update"));
}

// The bad node stands between two good ones, so the load must go on past it. The index in the
// message counts from zero: the 7 is objects[1].
TEST_F(SceneDocumentTest, BadNodeIsSkippedAndTheSceneStillLoads) {
    write("Scene/lobby", R"({"objects": [{"name": "a"}, 7, {"name": "b"}]})");
    eng::Scene* scene = eng::SceneManager::load_scene("lobby");
    ASSERT_NE(scene, nullptr);
    const auto lines = take_errors();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], StartsWith("Scene/lobby: objects[1]"));
    EXPECT_EQ(scene->root_count(), 2);
}

TEST_F(SceneDocumentTest, MissingOrBrokenSceneIsRefusedAndTheCurrentOneStays) {
    write("Scene/first", R"({"objects": [{"name": "keep"}]})");
    write("Scene/broken", R"({"objects": )");
    write("Scene/shapeless", R"([{"name": "a"}])");
    eng::Scene* first = eng::SceneManager::load_scene("first");
    // In turn: no such document, text cut off in the middle, valid JSON whose top level is an
    // array instead of an object, and a name that steps out of the Scene folder.
    for (const char* name : {"nowhere", "broken", "shapeless", "../first"}) {
        SCOPED_TRACE(name);
        // Drained before each load so that the first line below belongs to this name.
        take_errors();
        EXPECT_EQ(eng::SceneManager::load_scene(name), nullptr);
        const auto lines = take_errors();
        ASSERT_FALSE(lines.empty());
        EXPECT_THAT(lines[0], HasSubstr(std::string("Scene/") + name));
    }
    // Unloading happens at the end of a frame, so one has to pass before the old scene is known to
    // have stayed.
    frame();
    EXPECT_EQ(eng::SceneManager::active_scene(), first);
    EXPECT_NE(first->find("keep"), nullptr);
}

}  // namespace
