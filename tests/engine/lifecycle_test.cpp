/*
 * Checks when the engine calls a component's lifecycle methods, mostly by comparing the journal
 * that Recorder writes. Adding, activating, enabling and reparenting act at once, so their lines
 * can be taken without running a frame; start, the updates and destruction need one. Each take
 * empties the journal, so an expectation covers just the steps since the take before it. The last
 * tests look at component queries, cloning and application events, where results are read from the
 * objects themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/lifecycle.h"
#include "engine_fixture.h"

using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public test::EngineTest {};

TEST_F(LifecycleTest, RunsCallbacksInEngineOrderAcrossFrames) {
    auto* go = eng::GameObject::create("a");
    go->add_component<Recorder>("r");
    // awake and on_enable run inside add_component, before any frame; start waits for the first
    // frame.
    EXPECT_THAT(take(), ElementsAre("r:awake", "r:on_enable"));

    frame();
    EXPECT_THAT(take(), ElementsAre("r:start", "r:update", "r:late_update", "r:on_gui"));
    frame();
    EXPECT_THAT(take(), ElementsAre("r:update", "r:late_update", "r:on_gui"));

    eng::destroy(go);
    frame();
    // The object still gets a full frame after destroy, and on_disable comes before on_destroy.
    EXPECT_THAT(take(), ElementsAre("r:update", "r:late_update", "r:on_gui", "r:on_disable",
                                    "r:on_destroy"));
}

TEST_F(LifecycleTest, UpdatesFollowCreationOrderAcrossObjects) {
    auto* first = eng::GameObject::create("first");
    auto* second = eng::GameObject::create("second");
    // The components are added in another order than the objects were created, and b, a, c shows
    // that the components decide. A pass also finishes for all three before the next one begins.
    second->add_component<Recorder>("b");
    first->add_component<Recorder>("a");
    second->add_component<Recorder>("c");
    take();
    frame();
    EXPECT_THAT(take(), ElementsAre("b:start", "a:start", "c:start", "b:update", "a:update",
                                    "c:update", "b:late_update", "a:late_update", "c:late_update",
                                    "b:on_gui", "a:on_gui", "c:on_gui"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    auto* go = eng::GameObject::create("a");
    go->set_active(false);
    go->add_component<Recorder>("r");
    frame();
    EXPECT_THAT(take(), IsEmpty());

    go->set_active(true);
    // Activation wakes the component directly, without a frame. awake runs once in its life, so
    // the second activation brings on_enable alone.
    EXPECT_THAT(take(), ElementsAre("r:awake", "r:on_enable"));
    go->set_active(false);
    go->set_active(true);
    EXPECT_THAT(take(), ElementsAre("r:on_disable", "r:on_enable"));
}

TEST_F(LifecycleTest, DeactivatingParentCascadesToEveryDescendant) {
    auto* root = eng::GameObject::create("root");
    // mid has no Recorder, so the change has to pass through an object that logs nothing.
    auto* mid = eng::GameObject::create("mid");
    auto* leaf = eng::GameObject::create("leaf");
    mid->transform()->set_parent(root->transform());
    leaf->transform()->set_parent(mid->transform());
    root->add_component<Recorder>("root");
    leaf->add_component<Recorder>("leaf");
    frame();
    take();

    root->set_active(false);
    EXPECT_THAT(take(), ElementsAre("root:on_disable", "leaf:on_disable"));
    // active_self is the object's own switch and stays on; active_in_hierarchy also takes the
    // parents into account.
    EXPECT_TRUE(leaf->active_self());
    EXPECT_FALSE(leaf->active_in_hierarchy());
    frame();
    EXPECT_THAT(take(), IsEmpty());

    // A child switched off on its own stays off when the parent comes back.
    mid->set_active(false);
    root->set_active(true);
    // Switching mid off under an inactive root wrote nothing, as leaf was already disabled. leaf
    // now stays disabled because of mid, and its on_enable comes when mid is switched on again.
    EXPECT_THAT(take(), ElementsAre("root:on_enable"));
    mid->set_active(true);
    EXPECT_THAT(take(), ElementsAre("leaf:on_enable"));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveObjectDisables) {
    auto* off = eng::GameObject::create("off");
    off->set_active(false);
    auto* go = eng::GameObject::create("go");
    go->add_component<Recorder>("r");
    take();
    // The object's own switch is not touched: the new parent's state alone causes on_disable, and
    // leaving that parent causes on_enable.
    go->transform()->set_parent(off->transform());
    EXPECT_THAT(take(), ElementsAre("r:on_disable"));
    go->transform()->set_parent(nullptr);
    EXPECT_THAT(take(), ElementsAre("r:on_enable"));
}

TEST_F(LifecycleTest, DisabledComponentWakesButSkipsEnableStartAndUpdate) {
    auto* go = eng::GameObject::create("a");
    auto* r = go->add_component<Recorder>("r");
    r->set_enabled(false);
    // Drops awake, on_enable and on_disable: the component was added enabled and switched off
    // afterwards.
    take();
    frame();
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_FALSE(r->is_active_and_enabled());

    r->set_enabled(true);
    EXPECT_THAT(take(), ElementsAre("r:on_enable"));
    frame();
    // start was held back while the component was disabled, and comes in the first frame after it
    // is enabled.
    EXPECT_THAT(take(), ElementsAre("r:start", "r:update", "r:late_update", "r:on_gui"));

    // Disabling an inactive object's component calls nothing; on_enable waits for activation.
    go->set_active(false);
    take();
    r->set_enabled(false);
    r->set_enabled(true);
    EXPECT_THAT(take(), IsEmpty());
    go->set_active(true);
    // The switching above left the component enabled, so activation calls on_enable once, not once
    // for each change.
    EXPECT_THAT(take(), ElementsAre("r:on_enable"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto* go = eng::GameObject::create("spawner");
    auto* spawner = go->add_component<Recorder>("s");
    spawner->on_update = [](Recorder& self) {
        self.on_update = nullptr;
        eng::GameObject::create("late")->add_component<Recorder>("late");
    };
    frame();
    // The new component wakes in the middle of the update pass, but the start pass is over. Until
    // it has started it gets no update, late_update or on_gui.
    EXPECT_THAT(take(), ElementsAre("s:awake", "s:on_enable", "s:start", "s:update", "late:awake",
                                    "late:on_enable", "s:late_update", "s:on_gui"));
    frame();
    // The start pass comes before the updates, so late starts even before the older spawner is
    // updated.
    EXPECT_THAT(take(), ElementsAre("late:start", "s:update", "late:update", "s:late_update",
                                    "late:late_update", "s:on_gui", "late:on_gui"));
}

// Adds a component while the start pass is running, which is the difference from adding one in
// update.
class Spawner : public eng::ComponentOf<Spawner> {
public:
    void start() override { eng::GameObject::create("child")->add_component<Recorder>("c"); }
};

TEST_F(LifecycleTest, ComponentAddedDuringStartPassUpdatesSameFrame) {
    eng::GameObject::create("s")->add_component<Spawner>();
    frame();
    // The running start pass also takes in components added during it, so the child starts and
    // gets all its updates in the same frame.
    EXPECT_THAT(take(), ElementsAre("c:awake", "c:on_enable", "c:start", "c:update",
                                    "c:late_update", "c:on_gui"));
}

// Writes no journal lines, so the test sees its effect through the Recorder next to it.
class SelfDeactivator : public eng::ComponentOf<SelfDeactivator> {
public:
    void awake() override { game_object()->set_active(false); }
};

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectSuppressesEnable) {
    auto* go = eng::GameObject::create("a");
    // Its awake runs inside this call and switches the object off, so the Recorder added next
    // joins an inactive object and stays asleep.
    go->add_component<SelfDeactivator>();
    go->add_component<Recorder>("r");
    EXPECT_FALSE(go->active_self());
    EXPECT_THAT(take(), IsEmpty());
    go->set_active(true);
    // The object stays active this time because awake is not repeated; a second call would switch
    // it off again.
    EXPECT_THAT(take(), ElementsAre("r:awake", "r:on_enable"));
}

TEST_F(LifecycleTest, ComponentQueriesRespectActivity) {
    auto* root = eng::GameObject::create("root");
    auto* child = eng::GameObject::create("child");
    child->transform()->set_parent(root->transform());
    auto* on_root = root->add_component<Recorder>("a");
    auto* on_child = child->add_component<Recorder>("b");

    EXPECT_EQ(root->get_component<Recorder>(), on_root);
    EXPECT_EQ(root->get_component<eng::Transform>(), root->transform());
    // The search through the parents begins with the object itself, and so does the search through
    // the children below.
    EXPECT_EQ(child->get_component_in_parent<Recorder>(), on_child);
    EXPECT_THAT(root->get_components_in_children<Recorder>(), ElementsAre(on_root, on_child));

    child->set_active(false);
    // Components of an inactive child are left out unless the argument is true.
    EXPECT_THAT(root->get_components_in_children<Recorder>(), ElementsAre(on_root));
    EXPECT_THAT(root->get_components_in_children<Recorder>(true), ElementsAre(on_root, on_child));
    eng::destroy(on_root);
    // The component is destroyed, not its object, and it is gone only after a frame. The child is
    // still inactive, so the plain query then finds nothing.
    frame();
    EXPECT_EQ(root->get_component_in_children<Recorder>(), nullptr);
    EXPECT_EQ(root->get_component_in_children<Recorder>(true), on_child);
}

TEST_F(LifecycleTest, CloneCopiesSettingsButNotState) {
    auto* go = eng::GameObject::create("a");
    auto* r = go->add_component<Recorder>("r");
    r->set_enabled(false);
    auto copy = r->clone();
    // The enabled flag is carried over but the attachment is not: the copy belongs to no object
    // until it is added to one.
    EXPECT_EQ(copy->game_object(), nullptr);
    EXPECT_FALSE(copy->enabled());
    EXPECT_STREQ(copy->type_name(), "test::Recorder");

    auto* other = eng::GameObject::create("b");
    // Ownership moves into the object, and the returned pointer is the way to reach the component
    // from here on.
    eng::Component* placed = other->add_component(std::move(copy));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->game_object(), other);

    // A cloned Transform only carries its pose over: the object keeps exactly one.
    go->transform()->set_local_position({1, 2, 3});
    // The returned pointer is the Transform that the object already had, now with the position of
    // the clone.
    EXPECT_EQ(other->add_component(go->transform()->clone()), other->transform());
    EXPECT_EQ(other->transform()->local_position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(other->get_components<eng::Transform>().size(), 1u);
}

// Keeps its events in its own list rather than in the journal, so each instance can be checked
// separately.
class AppEvents : public eng::ComponentOf<AppEvents> {
public:
    std::vector<std::string> seen;
    void on_application_focus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void on_application_quit() override { seen.push_back("quit"); }
};

TEST_F(LifecycleTest, FocusReachesLiveComponentsAndQuitEveryWokenOne) {
    auto* live = eng::GameObject::create("live")->add_component<AppEvents>();
    auto* disabled = eng::GameObject::create("disabled")->add_component<AppEvents>();
    // The component was woken when it was added and is disabled only now. It therefore misses the
    // focus event but still gets quit.
    disabled->set_enabled(false);
    auto* sleeping_go = eng::GameObject::create("sleeping");
    sleeping_go->set_active(false);
    // Added to an inactive object, this one has never been woken, so it gets neither event.
    auto* sleeping = sleeping_go->add_component<AppEvents>();

    eng::Lifecycle::broadcast_application_focus(false);
    eng::Lifecycle::broadcast_application_quit();
    EXPECT_THAT(live->seen, ElementsAre("blur", "quit"));
    EXPECT_THAT(disabled->seen, ElementsAre("quit"));
    EXPECT_THAT(sleeping->seen, IsEmpty());
}
