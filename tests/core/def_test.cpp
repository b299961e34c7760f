/*
 * Checks shared helpers of the game core: the opening tween of dialogs, the server address
 * setting, the search for an object by name and the landing bonus. They depend on global state
 * such as the time scale, the settings and the singletons, so each test sets what it needs, and
 * those using settings or singletons clear them at the end.
 */
#include "core/def.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "core/formula.h"
#include "core/setup.h"
#include "core/util.h"
#include "data/data_test_support.h"
#include "data/json_data_mgr.h"
#include "engine/engine_fixture.h"
#include "engine/platform/settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace {

using DefTest = test::EngineTest;

TEST_F(DefTest, BounceInScalePlaysOnRealTimeAndGatesTheDialog) {
    eng::GameObject* dialog = eng::GameObject::create("dlg");
    eng::Transform& t = *dialog->transform();
    EXPECT_TRUE(Def::is_tween_complete(t));  // never opened

    eng::Time::set_time_scale(0.0f);  // a pause must not freeze the opening
    Def::set_tween_out_bounce_scale(t);
    EXPECT_EQ(t.local_scale(), glm::vec3(0.0f));
    EXPECT_FALSE(Def::is_tween_complete(t));
    frames(20);  // 0.4 s of 0.7 s
    EXPECT_FALSE(Def::is_tween_complete(t));
    EXPECT_GT(t.local_scale().x, 0.0f);
    // 40 frames make 0.8 s, past the 0.7 s tween, so the scale must have settled at exactly one.
    frames(20);
    EXPECT_TRUE(Def::is_tween_complete(t));
    EXPECT_EQ(t.local_scale(), glm::vec3(1.0f));
}

TEST_F(DefTest, NetUrlIsTheDeploymentSetting) {
    eng::Settings::clear();
    // An unset address reads as an empty string, not as an error.
    EXPECT_EQ(Def::get_net_url(), "");
    eng::Settings::set("net_url", "http://127.0.0.1:8080/");
    EXPECT_EQ(Def::get_net_url(), "http://127.0.0.1:8080/");
    eng::Settings::clear();
}

TEST_F(DefTest, FindGameObjectWalksPreOrderFromTheTargetItself) {
    // root ── a ── x(1)
    //      └─ x(2) ── b
    eng::GameObject* root = eng::GameObject::create("root");
    eng::GameObject* a = eng::GameObject::create("a");
    eng::GameObject* x1 = eng::GameObject::create("x");
    eng::GameObject* x2 = eng::GameObject::create("x");
    eng::GameObject* b = eng::GameObject::create("b");
    a->transform()->set_parent(root->transform());
    x1->transform()->set_parent(a->transform());
    x2->transform()->set_parent(root->transform());
    b->transform()->set_parent(x2->transform());
    x1->set_active(false);  // inactive objects are found too

    EXPECT_EQ(Util::find_game_object(root, "root"), root);
    // x1 lies deeper than x2 but is met first, because the whole branch under a is searched before
    // the next child of root.
    EXPECT_EQ(Util::find_game_object(root, "x"), x1);
    EXPECT_EQ(Util::find_game_object(x2, "x"), x2);
    EXPECT_EQ(Util::find_game_object(root, "b"), b);
    // b hangs under x2, outside the branch of a, so the search does not climb to the parent.
    EXPECT_EQ(Util::find_game_object(a, "b"), nullptr);
    EXPECT_EQ(Util::find_game_object(nullptr, "b"), nullptr);
}

TEST_F(DefTest, BalanceLandingBonusGrowsWithTheLevel) {
    TempDataDir dir;
    JsonDataMgr::create_instance();
    EXPECT_EQ(Formula::balance_landing_bonus(), 100);  // level 0, no scene: the default reward
    JsonDataMgr::inst_->user_.set_level(4);
    // The reward times level plus one: 100 * (4 + 1) = 500. The last of the 50 rows therefore pays
    // 5000.
    EXPECT_EQ(Formula::balance_landing_bonus(), 500);
    // A tampered level pays as the nearest level of the 50-row table.
    for (const auto& [level, bonus] : {std::pair{-1, 100}, std::pair{999, 5000},
                                       std::pair{std::numeric_limits<int>::min(), 100}}) {
        JsonDataMgr::inst_->user_.set_level(level);
        EXPECT_EQ(Formula::balance_landing_bonus(), bonus) << level;
        EXPECT_EQ(JsonDataMgr::inst_->user_.level(), level) << "the record keeps what it read";
    }
    // Back to level 4, so that the override below gives 30 * 5 = 150.
    JsonDataMgr::inst_->user_.set_level(4);

    // The leading :: on the type is needed because GoogleTest's base class declares a member
    // called Setup, which would be found first inside a test body.
    eng::GameObject* setup_object = eng::GameObject::create("Setup");
    ::Setup* setup = setup_object->add_component<::Setup>();
    ASSERT_EQ(::Setup::inst_, setup);
    setup->BOUNCE_GOLD_REWARD = 30;  // a scene override wins
    EXPECT_EQ(Formula::balance_landing_bonus(), 150);
    eng::destroy(setup_object);
    // The destruction is carried out during a frame, and inst_ is cleared with it.
    frame();
    EXPECT_EQ(::Setup::inst_, nullptr);
    JsonDataMgr::release_instance();
}

}  // namespace
