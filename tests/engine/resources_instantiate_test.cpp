// Copies of templates and live objects: deep, remapped, placed, and woken as the lifecycle says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/instantiate.h"
#include "resources_fixture.h"

using test::Everything;
using test::Mover;
using test::Recorder;
using test::Wired;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// Checks what eng::instantiate makes from a prefab template or a live object: the copied tree,
// where its references point, where it is placed and when its components wake. load_boat() writes
// and loads the shared template, and the tests compare the copy with it. Wired and Recorder write
// lifecycle events to a journal, which take() returns and empties, so an expectation covers the
// events after the previous take().
class InstantiateTest : public test::ResourcesTest {
protected:
    // boat (Everything, Wired) / hull (Mover, Mover) / flag (Wired)
    std::shared_ptr<eng::GameObject> load_boat(bool active = true) {
        // The active flag is spliced into the text. The two Movers on hull differ in speed so that
        // tests can tell them apart, and flag starts inactive so that its Wired stays asleep until
        // a test activates it.
        write("Prefab/boat", std::string(R"({"name": "boat", "active": )") +
                                 (active ? "true" : "false") + R"(, "position": [1, 0, 0],
          "components": [
            {"type": "Everything", "target_": "boat/hull/flag", "mover_": "boat/hull",
             "targets_": ["boat", "boat/hull"], "movers_": ["boat/hull"]},
            {"type": "Wired", "target_": "boat/hull/flag"}],
          "children": [{"name": "hull", "position": [0, 2, 0], "scale": [3, 3, 3],
            "components": [{"type": "Mover", "speed_": 1}, {"type": "Mover", "speed_": 2,
                            "target_": "boat"}],
            "children": [{"name": "flag", "active": false,
                          "components": [{"type": "Wired", "target_": "boat"}]}]}]})");
        auto boat = eng::Resources::load_prefab("Prefab/boat");
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_THAT(take_errors(), IsEmpty());
        return boat;
    }
};

TEST_F(InstantiateTest, DeepCopyPointsInsideReferencesAtTheCopyAndKeepsOutsideOnes) {
    auto boat = load_boat();
    ASSERT_TRUE(boat);
    auto* outside = eng::GameObject::create("harbour");
    auto* outside_mover = outside->add_component<Mover>();
    // A template may also point at something that is not part of it.
    boat->get_component<Everything>()->targets_.push_back(outside);
    // The loaded template is the cached object itself, so these additions would show up in later
    // loads of Prefab/boat; the fixture clears the cache between tests.
    boat->get_component<Everything>()->movers_.push_back(outside_mover);

    eng::GameObject* copy = eng::instantiate(boat);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, boat.get());
    EXPECT_EQ(copy->scene(), eng::SceneManager::active_scene());
    eng::GameObject* hull = copy->find("hull");
    eng::GameObject* flag = copy->find("hull/flag");
    ASSERT_TRUE(hull && flag);
    EXPECT_NE(hull, boat->find("hull"));
    EXPECT_EQ(hull->transform()->local_scale(), glm::vec3(3, 3, 3));
    EXPECT_FALSE(flag->active_self());

    auto* e = copy->get_component<Everything>();
    ASSERT_NE(e, boat->get_component<Everything>());
    const auto hull_movers = hull->get_components<Mover>();
    ASSERT_THAT(hull_movers, SizeIs(2));
    EXPECT_EQ(e->target_.get(), flag);
    // The path boat/hull names an object with two Movers, and the reference takes the first.
    EXPECT_EQ(e->mover_.get(), hull_movers[0]);
    // Two entries come from the document and the third is the outside object added above.
    ASSERT_THAT(e->targets_, SizeIs(3));
    EXPECT_EQ(e->targets_[0].get(), copy);
    EXPECT_EQ(e->targets_[1].get(), hull);
    EXPECT_EQ(e->targets_[2].get(), outside);
    ASSERT_THAT(e->movers_, SizeIs(2));
    EXPECT_EQ(e->movers_[0].get(), hull_movers[0]);
    EXPECT_EQ(e->movers_[1].get(), outside_mover);
    // References up the tree are remapped as well: the second Mover pointed at the template's root
    // and must now point at the copy's.
    EXPECT_EQ(hull_movers[1]->target_.get(), copy);
    EXPECT_FLOAT_EQ(hull_movers[1]->speed_, 2.0f);
    // The template is untouched.
    EXPECT_EQ(boat->get_component<Everything>()->target_.get(), boat->find("hull/flag"));
}

// The source here is a live object. Its reference is to the second Mover, so finding the
// counterpart by type alone would wrongly give movers[0]; the position among the Movers has to be
// matched.
TEST_F(InstantiateTest, ComponentReferenceFollowsItsSlotAmongSameTypeComponents) {
    auto* host = eng::GameObject::create("host");
    host->add_component<Mover>();
    Mover* second = host->add_component<Mover>();
    auto* e = host->add_component<Everything>();
    e->mover_ = second;
    eng::GameObject* copy = eng::instantiate(host);
    const auto movers = copy->get_components<Mover>();
    ASSERT_THAT(movers, SizeIs(2));
    EXPECT_EQ(copy->get_component<Everything>()->mover_.get(), movers[1]);
}

TEST_F(InstantiateTest, CopiesOfAnInactiveTemplateStartInactiveAndWakeWhenActivated) {
    auto boat = load_boat(false);
    eng::GameObject* copy = eng::instantiate(boat);
    EXPECT_FALSE(copy->active_self());
    // Running a frame shows that the inactive copy is not woken later either.
    frame();
    EXPECT_THAT(take(), IsEmpty());
    // Waking happens inside this call, as the journal is read with no frame in between.
    copy->set_active(true);
    // Wired on the inactive flag stays asleep; the boat's wakes with its reference in place.
    EXPECT_THAT(take(), ElementsAre("boat:awake:flag@Untitled", "boat:on_enable"));
}

TEST_F(InstantiateTest, ActiveCopyWakesOnceCompleteWhileTheTemplateNeverRuns) {
    auto boat = load_boat(true);
    EXPECT_TRUE(boat->active_self());
    // The template is marked active yet does not count as active in the hierarchy, so a frame
    // triggers none of its callbacks.
    EXPECT_FALSE(boat->active_in_hierarchy());
    frame();
    EXPECT_THAT(take(), IsEmpty());

    // The copy wakes before instantiate returns. Its awake entry already names flag and the scene,
    // so references and scene have to be in place before waking starts.
    eng::GameObject* copy = eng::instantiate(boat);
    EXPECT_TRUE(copy->active_in_hierarchy());
    EXPECT_THAT(take(), ElementsAre("boat:awake:flag@Untitled", "boat:on_enable"));
    copy->find("hull/flag")->set_active(true);
    EXPECT_THAT(take(), ElementsAre("flag:awake:boat@Untitled", "flag:on_enable"));
    // Both Wired components are awake by now, and the parent's update comes before the child's.
    frame();
    EXPECT_THAT(take(), ElementsAre("boat:update", "flag:update"));
}

// register_test_components() does not list Recorder, so this copy cannot depend on that
// registration.
TEST_F(InstantiateTest, UnregisteredComponentsAreClonedToo) {
    auto* live = eng::GameObject::create("live");
    live->add_component<Recorder>("r");
    // Discards the original's own awake and on_enable entries, which would otherwise mix with
    // those of the copy.
    take();
    eng::GameObject* copy = eng::instantiate(live);
    EXPECT_NE(copy->get_component<Recorder>(), live->get_component<Recorder>());
    EXPECT_THAT(take(), ElementsAre("r:awake", "r:on_enable"));
}

TEST_F(InstantiateTest, PlacementUnderAParentKeepsLocalOrWorldPose) {
    auto boat = load_boat();
    auto* dock = eng::GameObject::create("dock");
    dock->transform()->set_local_position({10, 0, 0});
    dock->transform()->set_local_scale({2, 2, 2});

    // The world field is the expected world position of the copy's root.
    struct Case {
        const char* label;
        eng::Transform* parent;
        bool keep_world;
        glm::vec3 world;
    };
    // The boat's own position is (1, 0, 0). Read as local to dock it becomes 10 + 2 * 1 = 12 on x.
    // With keep_world it stays at 1, which needs a local x of (1 - 10) / 2 = -4.5.
    const Case cases[] = {
        {"root", nullptr, false, {1, 0, 0}},
        {"local", dock->transform(), false, {12, 0, 0}},
        {"world", dock->transform(), true, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::GameObject* copy = eng::instantiate(boat, c.parent, c.keep_world);
        EXPECT_EQ(copy->transform()->parent(), c.parent);
        const glm::vec3 p = copy->transform()->position();
        EXPECT_NEAR(glm::distance(p, c.world), 0.0f, 1e-4);
    }
    // The given position replaces the (1, 0, 0) from the document instead of adding to it.
    eng::GameObject* placed =
        eng::instantiate(boat, glm::vec3(0, 0, 7), eng::Transform::euler_to_quat({0, 90, 0}));
    EXPECT_EQ(placed->transform()->parent(), nullptr);
    EXPECT_EQ(placed->transform()->position(), glm::vec3(0, 0, 7));
    // The child keeps its local offset, turned with the root: yaw +90 takes +y to +y.
    EXPECT_NEAR(glm::distance(placed->find("hull")->transform()->position(), glm::vec3(0, 2, 7)),
                0.0f, 1e-4);
}

// The copy is attached inside the tree being copied. Were the children still being read after
// that, the copy would turn up under b and be copied again.
TEST_F(InstantiateTest, LiveObjectCopiedUnderItsOwnChildIsCopiedOnce) {
    auto* a = eng::GameObject::create("a");
    auto* b = eng::GameObject::create("b");
    b->transform()->set_parent(a->transform());
    eng::GameObject* copy = eng::instantiate(a, b->transform());
    EXPECT_EQ(copy->transform()->parent(), b->transform());
    EXPECT_EQ(copy->transform()->child_count(), 1);
    // The copied b has no children, although the original b now holds the copy.
    EXPECT_EQ(copy->find("b")->transform()->child_count(), 0);
}

TEST_F(InstantiateTest, NothingToCopyGivesNullAndOneLine) {
    // The cast selects the raw pointer form; instantiate also takes a shared_ptr, to which a bare
    // nullptr could convert.
    EXPECT_EQ(eng::instantiate(static_cast<const eng::GameObject*>(nullptr)), nullptr);
    EXPECT_THAT(take_errors(), SizeIs(1));
}

}  // namespace
