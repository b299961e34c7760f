/*
 * Runs effect objects through engine frames to check when they vanish, whom they tell and what a
 * rescale touches. A shared helper builds each effect inactive, fills in its fields and then shows
 * it. The lifetime tests watch the object through an eng::Ref that turns false once it is
 * destroyed, so they never read a freed component.
 */
#include "core/effect_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_fixture.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace {

using EffectDataTest = test::EngineTest;

// An effect object the way a template copy is born: inactive, set up, then shown.
EffectData* make_effect(float play_time, bool self_destroy) {
    auto* go = eng::GameObject::create("effect");
    // The object stays inactive until both fields are set, so play_time_ and is_self_destroy_ hold
    // their final values at the moment it is shown.
    go->set_active(false);
    auto* fx = go->add_component<EffectData>();
    fx->play_time_ = play_time;
    fx->is_self_destroy_ = self_destroy;
    go->set_active(true);
    return fx;
}

TEST_F(EffectDataTest, ItGoesOnTheFirstFramePastItsPlayTimeOnRealTime) {
    frames(3);
    eng::Time::set_time_scale(0.0f);  // effects finish in a paused game too
    const double born = eng::Time::real_time_since_startup();
    EffectData* fx = make_effect(0.1f, true);
    EXPECT_DOUBLE_EQ(fx->destroy_time_, born + 0.1f);
    eng::Ref<eng::GameObject> object(fx->game_object());
    int frames_alive = 0;
    // The cap of 20 frames ends the loop even if the effect never goes, and the check on object
    // then fails instead of hanging.
    while (object && frames_alive < 20) {
        frame();
        ++frames_alive;
    }
    EXPECT_FALSE(object);
    // The bounds fit steps of about 0.02 s: five reach 0.1 s, and rounding may leave the fifth
    // just short of being past it.
    EXPECT_GE(frames_alive, 5);
    EXPECT_LE(frames_alive, 6);
}

TEST_F(EffectDataTest, ZeroPlayTimeGoesOnTheFirstFrame) {
    frame();  // real time 0 reads as "no destroy time"; the game is always past it
    eng::Ref<eng::GameObject> object(make_effect(0.0f, true)->game_object());
    frame();
    EXPECT_FALSE(object);
}

TEST_F(EffectDataTest, WithoutSelfDestroyItStays) {
    eng::Ref<eng::GameObject> object(make_effect(0.0f, false)->game_object());
    EXPECT_EQ(object->get_component<EffectData>()->destroy_time_, 0.0);
    frames(10);
    EXPECT_TRUE(object);
}

TEST_F(EffectDataTest, DestroyCallbacksGetTheTransformOnceAndRemovedOnesAreSkipped) {
    frame();
    EffectData* fx = make_effect(0.0f, true);
    std::vector<std::string> calls;
    fx->add_destroy_cb(
        [&](eng::Transform* t) { calls.push_back("a:" + t->game_object()->name()); });
    const int b = fx->add_destroy_cb([&](eng::Transform*) { calls.push_back("b"); });
    fx->add_destroy_cb([&, fx](eng::Transform*) {
        calls.push_back("c");
        fx->remove_destroy_cb(0);  // removing during the call is safe
    });
    fx->remove_destroy_cb(b);
    // One frame would be enough for a zero play time; the other two would expose a callback that
    // runs twice.
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:effect", "c"}));
}

TEST_F(EffectDataTest, ChangeScaleReachesEveryParticleSystemBelowButNothingElse) {
    EffectData* fx = make_effect(0.0f, false);
    eng::Transform* root = fx->transform();
    auto* burst = eng::GameObject::create("burst");
    burst->add_component<eng::ParticleSystem>();
    burst->transform()->set_parent(root, false);
    auto* mesh = eng::GameObject::create("mesh");
    mesh->transform()->set_parent(root, false);
    auto* deep = eng::GameObject::create("deep");
    deep->add_component<eng::ParticleSystem>();
    deep->transform()->set_parent(mesh->transform(), false);

    fx->change_scale(0.7f, false);
    EXPECT_EQ(root->local_scale(), glm::vec3(0.7f));
    EXPECT_EQ(burst->transform()->local_scale(), glm::vec3(1.0f));

    // The scale is set, not multiplied: after 0.7 the root reads 0.6, not 0.42. The deep system is
    // reached through mesh, which itself keeps 1.
    fx->change_scale(0.6f, true);
    EXPECT_EQ(root->local_scale(), glm::vec3(0.6f));
    EXPECT_EQ(burst->transform()->local_scale(), glm::vec3(0.6f));
    EXPECT_EQ(deep->transform()->local_scale(), glm::vec3(0.6f));
    EXPECT_EQ(mesh->transform()->local_scale(), glm::vec3(1.0f));
}

}  // namespace
