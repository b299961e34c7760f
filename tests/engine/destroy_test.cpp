/*
 * Checks that destruction is put off to the end of the frame: destroy() marks an object and its
 * children, they go on working through the remaining stages, and then they are torn down and their
 * Refs become empty. Recorder components note each callback as "name:event" in a log shared by the
 * fixture, and take() hands that log over and empties it. Tests therefore call take() once to
 * discard earlier entries before the frame they want to inspect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/ref.h"
#include "engine_fixture.h"

using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DestroyTest : public test::EngineTest {};

TEST_F(DestroyTest, RefsEmptyExactlyWhenTheFrameEnds) {
    auto* parent = eng::GameObject::create("parent");
    auto* child = eng::GameObject::create("child");
    child->transform()->set_parent(parent->transform());
    eng::Ref<eng::GameObject> parent_ref = parent;
    eng::Ref<Recorder> child_rec = child->add_component<Recorder>("c");
    // A Ref to the base type made from a Ref to the derived one must become empty along with it.
    eng::Ref<eng::Component> as_base = child_rec;

    eng::destroy(parent);
    // Still there for the rest of the frame.
    EXPECT_EQ(parent_ref.get(), parent);
    EXPECT_TRUE(parent->is_destroy_pending());
    EXPECT_TRUE(child->is_destroy_pending());
    EXPECT_TRUE(child_rec);

    // The hook looks from inside the frame: the component must still exist in the GUI stage,
    // although its destruction was requested before the frame began.
    eng::Frame::add_hook(eng::FrameStage::kGui, [&] { EXPECT_TRUE(child_rec); });
    frame();
    EXPECT_FALSE(parent_ref);
    EXPECT_EQ(parent_ref.get(), nullptr);
    EXPECT_FALSE(child_rec);
    EXPECT_FALSE(as_base);
    EXPECT_TRUE(child_rec == nullptr);
    EXPECT_EQ(eng::SceneManager::active_scene()->root_count(), 0);
}

// Objects update in the order they were made, so b's callback hits one that has run, itself, and
// one still to come. Nothing may be freed while the components are being walked.
TEST_F(DestroyTest, DestroyDuringUpdateIsSafeForEarlierAndLaterComponents) {
    auto* a = eng::GameObject::create("a");
    auto* b = eng::GameObject::create("b");
    auto* c = eng::GameObject::create("c");
    auto* ra = a->add_component<Recorder>("a");
    b->add_component<Recorder>("b");
    c->add_component<Recorder>("c");
    // b destroys itself, a (already updated) and c (not yet updated this frame).
    b->get_component<Recorder>()->on_update = [&](Recorder&) {
        eng::destroy(a);
        eng::destroy(b);
        eng::destroy(c);
        eng::destroy(b);  // twice is harmless
    };
    (void)ra;
    frame();
    // Drops what the first frame logged. The second must add nothing, as all three objects are
    // gone.
    take();
    frame();
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(eng::SceneManager::active_scene()->root_count(), 0);
}

// A frame run after the request still calls update, late_update and on_gui on both objects. Then
// the parent gets on_disable and on_destroy before the child gets either.
TEST_F(DestroyTest, ParentAndChildrenTearDownParentFirst) {
    auto* root = eng::GameObject::create("root");
    auto* kid = eng::GameObject::create("kid");
    kid->transform()->set_parent(root->transform());
    root->add_component<Recorder>("root");
    kid->add_component<Recorder>("kid");
    frame();
    take();
    eng::destroy(root);
    frame();
    EXPECT_THAT(take(),
                ElementsAre("root:update", "kid:update", "root:late_update", "kid:late_update",
                            "root:on_gui", "kid:on_gui", "root:on_disable", "root:on_destroy",
                            "kid:on_disable", "kid:on_destroy"));
}

// The child is marked only through its parent, so moving it out before the frame ends clears the
// mark. Destroying it later must still work.
TEST_F(DestroyTest, ChildMovedOutBeforeFrameEndSurvivesAndCanStillBeDestroyed) {
    auto* parent = eng::GameObject::create("parent");
    auto* child = eng::GameObject::create("child");
    child->transform()->set_parent(parent->transform());
    eng::destroy(parent);
    child->transform()->set_parent(nullptr);
    EXPECT_FALSE(child->is_destroy_pending());
    frame();
    eng::Ref<eng::GameObject> child_ref = child;
    ASSERT_TRUE(child_ref);
    eng::destroy(child);
    frame();
    EXPECT_FALSE(child_ref);
}

TEST_F(DestroyTest, OnDestroyOnlyForComponentsThatWoke) {
    auto* go = eng::GameObject::create("sleeper");
    // Set inactive before the component is added, so the Recorder never wakes. It is still freed,
    // but gets neither on_disable nor on_destroy.
    go->set_active(false);
    eng::Ref<Recorder> r = go->add_component<Recorder>("r");
    eng::destroy(go);
    frame();
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_FALSE(r);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
    auto* go = eng::GameObject::create("a");
    eng::Ref<Recorder> gone = go->add_component<Recorder>("gone");
    auto* kept = go->add_component<Recorder>("kept");
    eng::destroy(gone.get());
    frame();
    EXPECT_FALSE(gone);
    EXPECT_EQ(go->get_component<Recorder>(), kept);
    EXPECT_NE(go->transform(), nullptr);
    // The Transform and the kept Recorder.
    EXPECT_EQ(go->components().size(), 2u);
}

// Asks for another object's destruction from its own on_destroy, when the end-of-frame teardown is
// already under way. next is a plain pointer that owns nothing; it may be null, otherwise its
// object must still exist at that moment.
class ChainDestroyer : public eng::ComponentOf<ChainDestroyer> {
public:
    eng::GameObject* next = nullptr;
    void on_destroy() override {
        if (next) eng::destroy(next);
    }
};

// Only one frame runs, so the teardown has to pick up requests that arrive while it works; left
// for the next frame, second would still be alive at the check.
TEST_F(DestroyTest, DestroyRequestedInOnDestroyHappensSameFrame) {
    auto* first = eng::GameObject::create("first");
    auto* second = eng::GameObject::create("second");
    first->add_component<ChainDestroyer>()->next = second;
    eng::Ref<eng::GameObject> second_ref = second;
    eng::destroy(first);
    frame();
    EXPECT_FALSE(second_ref);
}
