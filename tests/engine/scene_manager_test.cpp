#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/scene/ref.h"
#include "engine_fixture.h"

using test::Recorder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Gives each test the loader and the list of reported problems. Tests that check events first
// drain those left by their own set-up.
class SceneManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sink keeps a pointer to this fixture, which is why TearDown has to remove it.
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            if (level != eng::LogLevel::kInfo) problems_.emplace_back(line);
        });
        // Each scene gets one root named after it, carrying a recorder.
        eng::SceneManager::set_scene_loader([](eng::Scene& scene, std::string_view name) {
            // The two ways a loader can fail: by its return value and by an exception.
            if (name == "broken") return false;
            if (name == "throws") throw std::runtime_error("bad document");
            // The scene is passed explicitly because an object created without one goes to the
            // active scene, which in an additive load is another one.
            eng::GameObject::create(std::string(name) + "_root", &scene)
                ->add_component<Recorder>(std::string(name));
            return true;
        });
    }
    void TearDown() override {
        // Removed before the base tear-down, so nothing logged from then on reaches this fixture.
        eng::Log::set_sink({});
        EngineTest::TearDown();
    }
    // Each line above info level, in the order it was logged.
    std::vector<std::string> problems_;
};

// The keeper is moved out of the old scene before the load and so outlives it, while the old
// scene's own root does not.
TEST_F(SceneManagerTest, SingleLoadUnloadsOthersAtFrameEndButKeepsSurvivors) {
    eng::Scene* boot = eng::SceneManager::load_scene("boot");
    ASSERT_NE(boot, nullptr);
    auto* keeper = eng::GameObject::create("keeper", boot);
    eng::dont_destroy_on_load(keeper);
    eng::Ref<eng::GameObject> boot_root = boot->find("boot_root");
    // Drops the awake and enable events of the first scene, so the list below starts with the
    // second load.
    take();

    eng::Scene* game = eng::SceneManager::load_scene("game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(eng::SceneManager::active_scene(), game);
    EXPECT_TRUE(boot_root);  // the old scene lives until the frame ends
    // The old scene can no longer be looked up by name, although its objects are still alive.
    EXPECT_EQ(eng::SceneManager::get_scene_by_name("boot"), nullptr);

    frame();
    // The old scene takes part in the whole frame, even getting its start and its updates, and is
    // taken down only after the GUI stage.
    EXPECT_THAT(take(),
                ElementsAre("game:awake", "game:on_enable", "boot:start", "game:start",
                            "boot:update", "game:update", "boot:late_update", "game:late_update",
                            "boot:on_gui", "game:on_gui", "boot:on_disable", "boot:on_destroy"));
    EXPECT_FALSE(boot_root);
    EXPECT_FALSE(boot->is_loaded());
    EXPECT_EQ(keeper->scene(), eng::SceneManager::dont_destroy_on_load_scene());
    // The scene that holds the survivors is not part of this count.
    EXPECT_EQ(eng::SceneManager::scene_count(), 1);
    EXPECT_EQ(eng::GameObject::create("new")->scene(), game);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsActiveSceneAndAsyncUnloadFinishesAtFrameEnd) {
    eng::Scene* boot = eng::SceneManager::load_scene("boot");
    eng::Scene* game = eng::SceneManager::load_scene_additive("game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(eng::SceneManager::active_scene(), boot);
    // Makes the loaded scene active before the other one is unloaded; the next test covers
    // unloading the active scene itself.
    EXPECT_TRUE(eng::SceneManager::set_active_scene(game));
    frame();
    take();

    auto op = eng::SceneManager::unload_scene_async("boot");
    EXPECT_FALSE(op->is_done());
    EXPECT_TRUE(boot->is_loaded());
    // Looks at the operation from the GUI stage, late in the frame, to show that the unload
    // finishes only after it.
    eng::Frame::add_hook(eng::FrameStage::kGui, [&] { EXPECT_FALSE(op->is_done()); });
    frame();
    EXPECT_TRUE(op->is_done());
    EXPECT_TRUE(op->succeeded());
    EXPECT_FALSE(boot->is_loaded());
    EXPECT_EQ(eng::SceneManager::get_scene_by_name("game"), game);
    EXPECT_EQ(eng::SceneManager::scene_count(), 1);
}

// An additive load leaves the first scene active, so this unload takes the active scene away. The
// remaining one has to step in, because new objects need a scene to go to.
TEST_F(SceneManagerTest, UnloadingTheActiveSceneFallsBackToAnotherLoadedOne) {
    eng::SceneManager::load_scene("boot");
    eng::Scene* game = eng::SceneManager::load_scene_additive("game");
    eng::SceneManager::unload_scene_async("boot");
    frame();
    EXPECT_EQ(eng::SceneManager::active_scene(), game);
}

// Five refused requests give six lines: the loader that throws is reported with both the
// exception's text and the scene name. The order of the lines follows the order of the calls.
TEST_F(SceneManagerTest, FailuresAreLoggedAndLoseNothing) {
    eng::Scene* boot = eng::SceneManager::load_scene("boot");
    EXPECT_EQ(eng::SceneManager::load_scene("broken"), nullptr);
    EXPECT_EQ(eng::SceneManager::load_scene("throws"), nullptr);
    EXPECT_EQ(eng::SceneManager::active_scene(), boot);
    // An unknown name still gives an operation, already done and marked as failed, so a caller can
    // query it without a null check.
    auto op = eng::SceneManager::unload_scene_async("nowhere");
    EXPECT_TRUE(op->is_done());
    EXPECT_FALSE(op->succeeded());
    // Refused because a loaded scene already has this name.
    EXPECT_EQ(eng::SceneManager::create_scene("boot"), nullptr);
    EXPECT_FALSE(
        eng::SceneManager::set_active_scene(eng::SceneManager::dont_destroy_on_load_scene()));
    // Lets any unload that a failed load might have queued take effect before the old scene is
    // checked.
    frame();
    EXPECT_TRUE(boot->is_loaded());
    EXPECT_NE(boot->find("boot_root"), nullptr);
    EXPECT_EQ(eng::SceneManager::scene_count(), 1);
    EXPECT_THAT(problems_, ElementsAre(HasSubstr("broken"), HasSubstr("bad document"),
                                       HasSubstr("throws"), HasSubstr("nowhere"), HasSubstr("boot"),
                                       HasSubstr("DontDestroyOnLoad")));
}

TEST_F(SceneManagerTest, WithoutLoaderAnEmptySceneIsMadeWithAWarning) {
    // An empty function removes the loader set by the fixture.
    eng::SceneManager::set_scene_loader({});
    eng::Scene* s = eng::SceneManager::load_scene("plain");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->is_loaded());
    EXPECT_EQ(s->root_count(), 0);
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("plain"), std::string::npos);
}

// Asks for another object's destruction while its own scene is being taken down.
class DestroysOnTeardown : public eng::ComponentOf<DestroysOnTeardown> {
public:
    // Not owned; the test sets it to an object in another scene.
    eng::GameObject* other = nullptr;
    void on_destroy() override { eng::destroy(other); }
};

// The victim lives in scene a, which stays loaded, so only the trigger's request can remove it.
// That request comes during the unload at the end of the frame and must still be served in the
// same frame.
TEST_F(SceneManagerTest, DestroyAskedForWhileUnloadingHappensThatFrame) {
    eng::SceneManager::load_scene("a");
    eng::Scene* b = eng::SceneManager::load_scene_additive("b");
    eng::Ref<eng::GameObject> victim = eng::GameObject::create("victim");
    eng::GameObject::create("trigger", b)->add_component<DestroysOnTeardown>()->other =
        victim.get();
    eng::SceneManager::unload_scene_async("b");
    frame();
    EXPECT_FALSE(victim);
}

// The kid is never moved itself; it changes scene with its parent. Unloading b then destroys it,
// and a keeps only the root its loader made.
TEST_F(SceneManagerTest, ReparentingAcrossScenesMovesTheSubtree) {
    eng::Scene* a = eng::SceneManager::load_scene("a");
    eng::Scene* b = eng::SceneManager::load_scene_additive("b");
    auto* mover = eng::GameObject::create("mover", a);
    auto* kid = eng::GameObject::create("kid", a);
    kid->transform()->set_parent(mover->transform());
    mover->transform()->set_parent(b->find("b_root")->transform());
    EXPECT_EQ(kid->scene(), b);
    eng::Ref<eng::GameObject> kid_ref = kid;
    eng::SceneManager::unload_scene_async("b");
    frame();
    EXPECT_FALSE(kid_ref);
    EXPECT_EQ(a->root_count(), 1);
}

TEST_F(SceneManagerTest, FindSearchesEveryLoadedSceneThenTheSurvivors) {
    eng::SceneManager::load_scene("boot");
    eng::SceneManager::load_scene_additive("game");
    eng::GameObject* keeper = eng::GameObject::create("keeper");
    eng::GameObject* child = eng::GameObject::create("child");
    // The child is parented before the keeper is moved, so it goes along and is found by its path
    // below.
    child->transform()->set_parent(keeper->transform());
    eng::dont_destroy_on_load(keeper);

    EXPECT_EQ(eng::SceneManager::find("game_root")->name(), "game_root");
    EXPECT_EQ(eng::SceneManager::find("keeper/child"), child);
    EXPECT_EQ(eng::SceneManager::find("nowhere"), nullptr);
    const auto scenes = eng::SceneManager::loaded_scenes();
    // Unlike scene_count(), this list includes the survivors' scene, in last place: boot, game,
    // survivors.
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes.back(), eng::SceneManager::dont_destroy_on_load_scene());

    eng::SceneManager::unload_scene_async("boot");
    frame();
    EXPECT_EQ(eng::SceneManager::find("boot_root"), nullptr);
    EXPECT_EQ(eng::SceneManager::loaded_scenes().size(), 2u);
}
