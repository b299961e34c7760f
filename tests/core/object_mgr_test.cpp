/*
 * Drives the object manager through its two stores: templates cached by path, from which inactive
 * copies are made, and atlas sprites kept as icons by name. The tests write small documents, load
 * them through the manager, then compare its maps and the lines it logged. A template must be
 * cached before it can be copied; an unknown path gives nullptr. The last test leaves the written
 * documents and checks the packaged atlas against the skin table.
 */
#include "core/object_mgr.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/resources_fixture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "support/game_world.h"

namespace {

class ObjectMgrTest : public test::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        // Errors and warnings go to separate lists, so a test can tell a refused entry from one
        // that was merely skipped.
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::kError) errors_.emplace_back(line);
            if (level == eng::LogLevel::kWarning) warnings_.emplace_back(line);
        });
        mgr_ = eng::GameObject::create("ObjectMgr")->add_component<ObjectMgr>();
        // A template posed every way, with a child, active as authored.
        write("Prefab/crate", R"({"position": [1, 2, 3], "rotation": [10, 20, 30],
                                  "scale": [2, 3, 4], "children": [{"name": "lid"}]})");
    }
    // The engine's reset frees the manager without its on_destroy: the game's instance pointer
    // goes here, or it dangles into the next test.
    void TearDown() override {
        ResourcesTest::TearDown();
        reset_game_world();
    }

    ObjectMgr* mgr_ = nullptr;
    std::vector<std::string> warnings_;
};

TEST_F(ObjectMgrTest, TheManagerIsTheSceneRegistryWhileItLives) {
    EXPECT_EQ(ObjectMgr::inst_, mgr_);
    eng::destroy(mgr_->game_object());
    // The destruction is carried out by the time a frame has run, so the instance pointer is read
    // only after one.
    frame();
    EXPECT_EQ(ObjectMgr::inst_, nullptr);
}

TEST_F(ObjectMgrTest, CachingTwiceLoadsOnceAndKeepsTheTemplateInactive) {
    EXPECT_TRUE(mgr_->cache_object("Prefab/crate"));
    // False here means that nothing new was loaded, not that the path is unusable: the template is
    // still cached and no error is logged.
    EXPECT_FALSE(mgr_->cache_object("Prefab/crate"));
    ASSERT_EQ(mgr_->cached_dic_.count("Prefab/crate"), 1u);
    EXPECT_FALSE(mgr_->cached_dic_["Prefab/crate"]->active_self());
    EXPECT_TRUE(take_errors().empty());
}

TEST_F(ObjectMgrTest, AMissingPathLogsOneLineAndCachesNothing) {
    EXPECT_FALSE(mgr_->cache_object("Prefab/nothing_here"));
    EXPECT_EQ(take_errors(), std::vector<std::string>{"Object Load Failed! - Prefab/nothing_here"});
    EXPECT_TRUE(mgr_->cached_dic_.empty());
    EXPECT_EQ(mgr_->instantiate_obj(nullptr, "Prefab/nothing_here"), nullptr);
}

TEST_F(ObjectMgrTest, ADamagedDocumentIsNotCached) {
    write("Prefab/broken", "{ not json");
    EXPECT_FALSE(mgr_->cache_object("Prefab/broken"));
    const auto errors = take_errors();
    ASSERT_FALSE(errors.empty());
    // Only the last line is compared, since reading the damaged document may log errors of its own
    // before the manager reports the failed load.
    EXPECT_EQ(errors.back(), "Object Load Failed! - Prefab/broken");
    EXPECT_TRUE(mgr_->cached_dic_.empty());
}

TEST_F(ObjectMgrTest, ACopyIsInactiveUnitScaledUnrotatedAndKeepsThePosition) {
    auto* parent = eng::GameObject::create("course");
    parent->transform()->set_local_scale(glm::vec3(5.0f));
    ASSERT_TRUE(mgr_->cache_object("Prefab/crate"));
    // The parent is scaled by 5 to show that the copy's local scale is set to 1 beneath it, not to
    // the 0.2 that would preserve its world size. The cast gives both list entries the same type,
    // which the braced list needs.
    for (eng::Transform* under : {static_cast<eng::Transform*>(nullptr), parent->transform()}) {
        eng::GameObject* copy = mgr_->instantiate_obj(under, "Prefab/crate");
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->active_self());
        EXPECT_EQ(copy->transform()->parent(), under);
        // Of the template's pose only the position survives; its scale of 2, 3, 4 and its rotation
        // are replaced.
        EXPECT_EQ(copy->transform()->local_position(), glm::vec3(1, 2, 3));
        EXPECT_EQ(copy->transform()->local_scale(), glm::vec3(1.0f));
        EXPECT_EQ(copy->transform()->local_rotation(), glm::identity<glm::quat>());
        EXPECT_NE(copy->find("lid"), nullptr);
        copy->set_active(true);
        EXPECT_TRUE(copy->active_in_hierarchy());
    }
    EXPECT_EQ(mgr_->instantiate_obj(nullptr, "Prefab/not_cached"), nullptr);
}

TEST_F(ObjectMgrTest, UncachingLeavesCopiesAndAllowsALaterLoad) {
    ASSERT_TRUE(mgr_->cache_object("Prefab/crate"));
    eng::GameObject* copy = mgr_->instantiate_obj(nullptr, "Prefab/crate");
    EXPECT_TRUE(mgr_->uncache_object("Prefab/crate"));
    EXPECT_FALSE(mgr_->uncache_object("Prefab/crate"));
    EXPECT_EQ(mgr_->instantiate_obj(nullptr, "Prefab/crate"), nullptr);
    // The frame lets any pending destruction finish, so the checks that follow prove the copy and
    // its child do not depend on the dropped template.
    frame();
    EXPECT_EQ(copy->name(), "crate");
    EXPECT_NE(copy->find("lid"), nullptr);
    EXPECT_TRUE(mgr_->cache_object("Prefab/crate"));
    EXPECT_NE(mgr_->instantiate_obj(nullptr, "Prefab/crate"), nullptr);
}

TEST_F(ObjectMgrTest, AtlasSpritesAreIconsByNameAndTheFirstOfADuplicateStays) {
    // The rects are x, y, width and height in a 256 by 128 image. icon_b ends at 128 + 128 = 256
    // and just fits; icon_c would end at 200 + 128 = 328 and is refused. The second icon_a is
    // smaller, so the stored rect shows which of the two was kept.
    write("Atlas/icons", R"({"image": "icons.png", "width": 256, "height": 128, "sprites": [
        {"name": "icon_a", "rect": [0, 0, 128, 128]},
        {"name": "icon_b", "rect": [128, 0, 128, 128], "border": [4, 5, 6, 7]},
        {"name": "icon_a", "rect": [0, 0, 64, 64]},
        {"name": "icon_c", "rect": [200, 0, 128, 128]},
        {"rect": [0, 0, 1, 1]}]})");
    mgr_->precache_atlas("Atlas/icons");
    ASSERT_EQ(mgr_->map_item_icon_.size(), 2u);
    EXPECT_EQ(mgr_->map_item_icon_["icon_a"]->rect, glm::vec4(0, 0, 128, 128));
    EXPECT_EQ(mgr_->map_item_icon_["icon_b"]->rect, glm::vec4(128, 0, 128, 128));
    EXPECT_EQ(mgr_->map_item_icon_["icon_b"]->image, "icons.png");
    EXPECT_EQ(mgr_->map_item_icon_["icon_b"]->border, glm::vec4(4, 5, 6, 7));
    EXPECT_EQ(warnings_.size(), 1u);      // the duplicate
    EXPECT_EQ(take_errors().size(), 2u);  // outside the image, no name
}

TEST_F(ObjectMgrTest, AMissingOrDamagedAtlasAddsNoIcons) {
    write("Atlas/bad", R"(["not", "an", "atlas"])");
    for (const char* path : {"Atlas/none", "Atlas/bad"}) {
        mgr_->precache_atlas(path);
        EXPECT_TRUE(mgr_->map_item_icon_.empty()) << path;
        // Taking the errors also empties the list, so each path is held to exactly one line of its
        // own.
        EXPECT_EQ(take_errors().size(), 1u) << path;
    }
}

TEST_F(ObjectMgrTest, ThePackagedBoatIconAtlasHoldsEveryIconOfTheSkinTable) {
    // Turns from the fixture's own documents to the packaged ones, which the rest of this test
    // reads.
    eng::ResourceFiles::set_root({});
    if (!eng::ResourceFiles::find("Atlas/atlas_boat_icon")) {
        GTEST_SKIP() << "the boat icon atlas comes with the generated art";
    }
    mgr_->precache_atlas("Atlas/atlas_boat_icon");
    EXPECT_TRUE(take_errors().empty());
    const auto text = eng::ResourceFiles::read_text("Json/JSONboat_list");
    ASSERT_TRUE(text);
    const auto table = eng::Json::parse(*text);
    for (const auto& row : table) {
        // Each skin row names two icons, and both must be in the atlas under exactly that name.
        for (const char* key : {"icon", "unlock_icon"}) {
            const std::string name = row[key].get<std::string>();
            EXPECT_EQ(mgr_->map_item_icon_.count(name), 1u) << name;
        }
    }
}

}  // namespace
