#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "engine/app/engine.h"
#include "engine/app/frame.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace {

using eng::Ease;
using eng::TweenManager;

constexpr double FRAME = 1.0 / 50.0;

// Real frames: the tweens stage steps the manager from eng::Time.
class TransformTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::reset_for_tests();
        go = eng::GameObject::create("cam");
    }
    void TearDown() override {
        TweenManager::instance().reset();
        eng::Engine::reset_for_tests();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Frame::run(FRAME);
    }
    eng::Transform& tr() { return *go->transform(); }

    eng::GameObject* go = nullptr;
};

TEST_F(TransformTweenTest, ShortcutsReachTheirEnds) {
    auto& t = tr();
    eng::do_local_move_z(t, 3.0f, 0.2f);
    eng::do_scale(t, 2.0f, 0.2f);
    eng::do_local_rotate(t, {0.0f, 90.0f, 0.0f}, 0.2f);
    EXPECT_TRUE(eng::is_tweening(t));
    EXPECT_TRUE(eng::is_tweening(*go));
    frames(12);
    EXPECT_FLOAT_EQ(t.local_position().z, 3.0f);
    EXPECT_EQ(t.local_scale(), glm::vec3{2.0f});
    // Yaw +90 turns +z towards +x.
    const glm::vec3 fwd = t.local_rotation() * glm::vec3{0, 0, 1};
    EXPECT_NEAR(fwd.x, 1.0f, 1e-5f);
    EXPECT_FALSE(eng::is_tweening(t));
}

TEST_F(TransformTweenTest, KillThroughTheObjectStopsTheTransformsTweens) {
    eng::do_local_move(tr(), {5.0f, 0.0f, 0.0f}, 1.0f);
    frames(5);
    EXPECT_EQ(eng::kill_tweens(*go), 1);
    const glm::vec3 at = tr().local_position();
    frames(60);
    EXPECT_EQ(tr().local_position(), at);
}

TEST_F(TransformTweenTest, RealTimeTweenRunsUnderTimeScaleZero) {
    eng::Time::set_time_scale(0.0f);
    tr().set_local_scale(glm::vec3{0.0f});
    eng::do_scale(tr(), 1.0f, 0.7f)->set_ease(Ease::kOutBounce).set_update(true);
    auto other = eng::GameObject::create("stalled");
    eng::do_local_move_x(*other->transform(), 1.0f, 0.7f);
    frames(40);
    EXPECT_EQ(tr().local_scale(), glm::vec3{1.0f});
    EXPECT_EQ(other->transform()->local_position().x, 0.0f);
    eng::destroy(other);
}

TEST_F(TransformTweenTest, PunchAndShakeReturnTheObjectWhereItWas) {
    tr().set_local_position({0.0f, 0.0f, -4.0f});
    tr().set_local_scale(glm::vec3{1.0f});
    eng::do_punch_scale(tr(), {0.3f, 0.3f, 0.0f}, 0.2f, 1, 1.0f);
    eng::do_shake_position(tr(), 0.5f, 0.1f, 10, 90.0f, false, true);
    frames(30);
    EXPECT_EQ(tr().local_scale(), glm::vec3{1.0f});
    EXPECT_EQ(tr().local_position(), (glm::vec3{0.0f, 0.0f, -4.0f}));
}

TEST_F(TransformTweenTest, DestroyedObjectStopsItsTween) {
    int done = 0;
    eng::do_local_move(tr(), {5.0f, 0.0f, 0.0f}, 1.0f)->on_complete([&] { ++done; });
    frames(5);
    eng::destroy(go);
    go = nullptr;
    frames(60);  // the tween would write through a dead transform here
    EXPECT_EQ(done, 0);
}

}  // namespace
