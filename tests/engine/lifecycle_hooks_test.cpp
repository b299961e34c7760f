// The per-frame passes call only the hooks a type overrides, and keep the one-list behaviour
// when components are enabled, disabled, destroyed or deactivated in the middle of a frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/lifecycle.h"
#include "engine_fixture.h"

using test::journal;
using test::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Overrides a single per-frame hook, so its mask must hold that one bit and the update and GUI
// passes must leave it out.
class LateOnly : public eng::ComponentOf<LateOnly> {
public:
    void late_update() override { journal().push_back("late_only:late_update"); }
};

class GuiOnly : public eng::ComponentOf<GuiOnly> {
public:
    void on_gui() override { journal().push_back("gui_only:on_gui"); }
};

// start is not a per-frame hook, so the mask is 0, yet the start pass must still reach the
// component.
class StartOnly : public eng::ComponentOf<StartOnly> {
public:
    void start() override { journal().push_back("start_only:start"); }
};

// An abstract kind that updates, as colliders and panels are: its concrete types inherit it.
class UpdatingKind : public eng::Component {
public:
    void update() override { journal().push_back("kind:update"); }
};

// Overrides nothing itself; its update comes from the base given as the second argument, so the
// hook detection has to see inherited overrides too.
class OfUpdatingKind : public eng::ComponentOf<OfUpdatingKind, UpdatingKind> {};

struct HooksCase {
    const char* type;
    unsigned reported;
    unsigned expected;
};

class LifecycleHooksTest : public test::EngineTest {};

TEST_F(LifecycleHooksTest, TypesReportTheHooksTheyOverride) {
    // The components are temporaries without a game object: the mask follows from the type and
    // needs no attachment.
    const HooksCase cases[] = {
        {"Recorder", Recorder().frame_hooks(), eng::kAllFrameHooks},
        {"LateOnly", LateOnly().frame_hooks(), eng::kHookLateUpdate},
        {"GuiOnly", GuiOnly().frame_hooks(), eng::kHookGui},
        {"StartOnly", StartOnly().frame_hooks(), 0},
        {"OfUpdatingKind", OfUpdatingKind().frame_hooks(), eng::kHookUpdate},
    };
    for (const auto& c : cases) EXPECT_EQ(c.reported, c.expected) << c.type;
}

TEST_F(LifecycleHooksTest, EachTypeGetsItsOwnHooksInCreationOrder) {
    auto* go = eng::GameObject::create("a");
    go->add_component<GuiOnly>();
    go->add_component<StartOnly>();
    go->add_component<OfUpdatingKind>();
    go->add_component<LateOnly>();
    go->add_component<Recorder>("r");
    // Drops the awake and on_enable lines, which were written while the components were added.
    take();
    frame();
    // The order of creation holds within a pass, not across passes: GuiOnly was added first but
    // appears only once the GUI pass begins. The second frame is the same without the start lines.
    EXPECT_THAT(take(), ElementsAre("start_only:start", "r:start", "kind:update", "r:update",
                                    "late_only:late_update", "r:late_update", "gui_only:on_gui",
                                    "r:on_gui"));
    frame();
    EXPECT_THAT(take(), ElementsAre("kind:update", "r:update", "late_only:late_update",
                                    "r:late_update", "gui_only:on_gui", "r:on_gui"));
}

// e, m and l are created in that order; m acts on e or l inside its update.
struct Components {
    Recorder* e;
    Recorder* m;
    Recorder* l;
};

// frame lists every journal line, including those of enabling, disabling and destroying.
// next_updates shows which components are still updated once the change has settled.
struct MidFrameCase {
    const char* name;
    std::function<void(Components&)> before;  // ahead of the frame
    std::function<void(Components&)> act;     // inside m's update
    std::vector<std::string> frame;           // the journal of that frame
    std::vector<std::string> next_updates;    // the update lines of the frame after
};

TEST_F(LifecycleHooksTest, ChangesInsideAPassActAsOverOneListOfAll) {
    auto none = [](Components&) {};
    // The expected lines follow from one walk in creation order. A change ahead of m counts in the
    // running pass: l enabled by m is updated at once. A change behind m waits for the next pass:
    // e enabled by m misses this update but gets late_update. Disabling calls on_disable
    // immediately, while destroying is deferred, so a doomed component still gets all its calls of
    // the frame and goes after the GUI pass.
    const MidFrameCase cases[] = {
        {"disable a later one",
         none,
         [](Components& c) { c.l->set_enabled(false); },
         {"e:update", "m:update", "l:on_disable", "e:late_update", "m:late_update", "e:on_gui",
          "m:on_gui"},
         {"e:update", "m:update"}},
        {"disable an earlier one",
         none,
         [](Components& c) { c.e->set_enabled(false); },
         {"e:update", "m:update", "e:on_disable", "l:update", "m:late_update", "l:late_update",
          "m:on_gui", "l:on_gui"},
         {"m:update", "l:update"}},
        {"disable itself",
         none,
         [](Components& c) { c.m->set_enabled(false); },
         {"e:update", "m:update", "m:on_disable", "l:update", "e:late_update", "l:late_update",
          "e:on_gui", "l:on_gui"},
         {"e:update", "l:update"}},
        {"enable a later one",
         [](Components& c) { c.l->set_enabled(false); },
         [](Components& c) { c.l->set_enabled(true); },
         {"e:update", "m:update", "l:on_enable", "l:update", "e:late_update", "m:late_update",
          "l:late_update", "e:on_gui", "m:on_gui", "l:on_gui"},
         {"e:update", "m:update", "l:update"}},
        {"enable an earlier one",
         [](Components& c) { c.e->set_enabled(false); },
         [](Components& c) { c.e->set_enabled(true); },
         {"m:update", "e:on_enable", "l:update", "e:late_update", "m:late_update", "l:late_update",
          "e:on_gui", "m:on_gui", "l:on_gui"},
         {"e:update", "m:update", "l:update"}},
        {"disable and enable a later one",
         none,
         [](Components& c) {
             // Leaving and rejoining within one pass must neither lose l nor list it twice, so
             // exactly one l:update is expected.
             c.l->set_enabled(false);
             c.l->set_enabled(true);
         },
         {"e:update", "m:update", "l:on_disable", "l:on_enable", "l:update", "e:late_update",
          "m:late_update", "l:late_update", "e:on_gui", "m:on_gui", "l:on_gui"},
         {"e:update", "m:update", "l:update"}},
        {"deactivate a later one's object",
         none,
         [](Components& c) { c.l->game_object()->set_active(false); },
         {"e:update", "m:update", "l:on_disable", "e:late_update", "m:late_update", "e:on_gui",
          "m:on_gui"},
         {"e:update", "m:update"}},
        {"destroy a later one",
         none,
         [](Components& c) { eng::destroy(c.l->game_object()); },
         {"e:update", "m:update", "l:update", "e:late_update", "m:late_update", "l:late_update",
          "e:on_gui", "m:on_gui", "l:on_gui", "l:on_disable", "l:on_destroy"},
         {"e:update", "m:update"}},
        {"destroy an earlier one",
         none,
         [](Components& c) { eng::destroy(c.e); },
         {"e:update", "m:update", "l:update", "e:late_update", "m:late_update", "l:late_update",
          "e:on_gui", "m:on_gui", "l:on_gui", "e:on_disable", "e:on_destroy"},
         {"m:update", "l:update"}},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.name);
        // SetUp runs once for the whole test, so each case needs its own reset to get rid of the
        // components of the case before.
        eng::Engine::reset_for_tests();
        Components c{eng::GameObject::create("e")->add_component<Recorder>("e"),
                     eng::GameObject::create("m")->add_component<Recorder>("m"),
                     eng::GameObject::create("l")->add_component<Recorder>("l")};
        // Uses up the start calls, so the frame under test has none. It also means that e and l
        // have already started when a case enables them again.
        frame();
        test_case.before(c);
        c.m->on_update = [&test_case, &c](Recorder& self) {
            self.on_update = nullptr;
            test_case.act(c);
        };
        // Drops the lines of the setup, including an on_disable written by before.
        take();
        frame();
        EXPECT_THAT(take(), ElementsAreArray(test_case.frame));
        frame();
        std::vector<std::string> updates;
        for (const auto& line : take()) {
            // The colon matters: it keeps "e:update" and leaves out "e:late_update".
            if (line.ends_with(":update")) updates.push_back(line);
        }
        EXPECT_THAT(updates, ElementsAreArray(test_case.next_updates));
    }
}

TEST_F(LifecycleHooksTest, ComponentEnabledAfterTheStartPassStartsNextFrame) {
    auto* r = eng::GameObject::create("r")->add_component<Recorder>("r");
    // Adding the component has already woken it; disabling it before the first frame holds back
    // its start.
    r->set_enabled(false);
    auto* m = eng::GameObject::create("m")->add_component<Recorder>("m");
    frame();
    m->on_update = [r](Recorder& self) {
        self.on_update = nullptr;
        r->set_enabled(true);
    };
    take();
    frame();
    // r is enabled but has not started, so it also gets no late_update or on_gui in this frame. A
    // component that had started before would get both, as in the case "enable an earlier one"
    // above.
    EXPECT_THAT(take(), ElementsAre("m:update", "r:on_enable", "m:late_update", "m:on_gui"));
    frame();
    // r was created before m and keeps that place, although it was enabled much later.
    EXPECT_THAT(take(), ElementsAre("r:start", "r:update", "m:update", "r:late_update",
                                    "m:late_update", "r:on_gui", "m:on_gui"));
}

TEST_F(LifecycleHooksTest, ManyDestroyedComponentsLeaveTheRestInOrder) {
    std::vector<eng::GameObject*> doomed;
    // The doomed components come first in creation order, so removing them shifts everything that
    // remains. They have no per-frame hook but are tracked all the same.
    for (int i = 0; i < 10; ++i) {
        doomed.push_back(eng::GameObject::create("d"));
        doomed.back()->add_component<StartOnly>();
    }
    eng::GameObject::create("a")->add_component<Recorder>("a");
    eng::GameObject::create("b")->add_component<Recorder>("b");
    frame();
    for (auto* o : doomed) eng::destroy(o);
    // destroy only marks the objects; they go at the end of this frame, so the count is taken
    // after it.
    frame();
    // Of 12 added components 10 are gone. The Transforms of the two remaining objects are not in
    // the count.
    EXPECT_EQ(eng::Lifecycle::tracked_count(), 2);
    take();
    eng::GameObject::create("c")->add_component<Recorder>("c");
    frame();
    // c was added after the removal and must come behind a and b in every pass, not in a place
    // that became free.
    EXPECT_THAT(take(), ElementsAre("c:awake", "c:on_enable", "c:start", "a:update", "b:update",
                                    "c:update", "a:late_update", "b:late_update", "c:late_update",
                                    "a:on_gui", "b:on_gui", "c:on_gui"));
}

}  // namespace
