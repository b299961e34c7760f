// The engine's stated contracts: each broken one stops a debug build, and in release leaves the
// scene tree, the frame and the handles exactly as they were.
#include <gtest/gtest.h>

#include "engine/scene/ref.h"
#include "engine_fixture.h"
#include "support/contract_check.h"

using test::falls_back_after;

// Most tests pass the forbidden call and its expected message to falls_back_after, and look at the
// state left behind only when that returns true. Those checks therefore sit inside the if, where
// the call has come back.
class ContractSitesTest : public test::EngineTest {};

TEST_F(ContractSitesTest, AStaleHandleStopsInEveryBuild) {
    // The threadsafe style runs the test again in a fresh process for each death check, which
    // stays reliable when the program has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    eng::Ref<eng::GameObject> ref = eng::GameObject::create("gone");
    eng::destroy(ref.get());
    // The handle becomes empty only when the frame ends, so this frame has to run before it counts
    // as stale.
    frame();
    ASSERT_FALSE(ref);
    EXPECT_DEATH((void)(*ref).name(), "Contract broken at engine/scene/ref.h:.*destroyed");
    EXPECT_DEATH((void)ref->name(), "Contract broken at engine/scene/ref.h");
    // A handle that was never set has its own message, distinct from that of a destroyed target.
    const eng::Ref<eng::Transform> never_set;
    EXPECT_DEATH((void)never_set->child_count(), "before it was set");
}

// Putting a under its child b would close a loop that no walk up or down the tree could leave. The
// refused call must keep a as the only root with b below it. An object also counts as its own
// descendant, so the second call names a twice.
TEST_F(ContractSitesTest, AnObjectCannotGoUnderItsOwnDescendant) {
    auto* a = eng::GameObject::create("a");
    auto* b = eng::GameObject::create("b");
    b->transform()->set_parent(a->transform());
    if (falls_back_after([&] { a->transform()->set_parent(b->transform()); },
                         "a cannot go under its own descendant b")) {
        EXPECT_EQ(a->parent(), nullptr);
        EXPECT_EQ(b->parent(), a);
        EXPECT_EQ(eng::SceneManager::active_scene()->root_count(), 1);
    }
    if (falls_back_after([&] { a->transform()->set_parent(a->transform()); },
                         "a cannot go under its own descendant a")) {
        EXPECT_EQ(a->parent(), nullptr);
    }
}

// destroy() only marks the object, so dying still has a usable transform here. A child taken in
// now would be destroyed with it at the end of the frame; kid must stay a root and outlive that
// frame.
TEST_F(ContractSitesTest, AnObjectCannotGoUnderAParentPendingDestroy) {
    auto* dying = eng::GameObject::create("dying");
    auto* kid = eng::GameObject::create("kid");
    eng::Ref<eng::GameObject> kid_ref = kid;
    eng::destroy(dying);
    if (falls_back_after([&] { kid->transform()->set_parent(dying->transform()); },
                         "kid cannot go under dying, which is being destroyed")) {
        EXPECT_EQ(kid->parent(), nullptr);
        frame();
        EXPECT_TRUE(kid_ref);
    }
}

TEST_F(ContractSitesTest, AComponentIsAddedOnlyWhenThereIsOne) {
    auto* a = eng::GameObject::create("a");
    eng::Component* added = a->transform();  // anything but nullptr
    if (falls_back_after([&] { added = a->add_component(std::unique_ptr<eng::Component>()); },
                         "add_component on a: the component is missing or already attached")) {
        EXPECT_EQ(added, nullptr);
        EXPECT_EQ(a->components().size(), 1u);  // the Transform alone
    }
}

TEST_F(ContractSitesTest, ATransformGoesOnlyWithItsObject) {
    auto* a = eng::GameObject::create("a");
    if (falls_back_after([&] { eng::destroy(a->transform()); },
                         "the Transform of a cannot be destroyed")) {
        // Destruction waits for the end of the frame, so a request wrongly accepted would show
        // only after this.
        frame();
        EXPECT_NE(a->transform(), nullptr);
        EXPECT_EQ(a->transform()->game_object(), a);
    }
}

TEST_F(ContractSitesTest, AFrameDoesNotRunInsideAFrame) {
    int nested = 0;
    bool ran_inside = false;
    eng::Frame::add_hook(eng::FrameStage::kUpdate, [&] {
        // Only the first call tries the nested run. Without this test a nested frame that did run
        // would call the hook again without end. The count is 1 after the refused attempt and 2
        // after the next normal frame.
        if (nested++ == 0) {
            ran_inside = falls_back_after([] { eng::Frame::run(0.02); },
                                          "Frame::run called from inside a frame");
        }
    });
    frame();
    if (ran_inside) {
        EXPECT_EQ(nested, 1);  // the nested call ran no hook
        frame();
        EXPECT_EQ(nested, 2);  // and left the frame usable
    }
}

// kCount lies one past the last real stage, and its value is the 9 in the message, so adding a
// stage means changing that text. The id starts at -1 to show that the 0 was returned by the
// refused call.
TEST_F(ContractSitesTest, AHookNeedsARealStage) {
    int calls = 0;
    int id = -1;
    if (falls_back_after(
            [&] { id = eng::Frame::add_hook(eng::FrameStage::kCount, [&] { ++calls; }); },
            "Frame::add_hook: no stage 9")) {
        EXPECT_EQ(id, 0);
        frame();
        EXPECT_EQ(calls, 0);
    }
}
