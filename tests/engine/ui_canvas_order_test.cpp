// The draw (and hit) order of root canvases follows sort order, then scene order, through every
// change that can move a canvas: enabling, activation, sibling order, re-parenting, scenes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "ui_fixture.h"

using ::testing::ElementsAreArray;

namespace {

class UiCanvasOrderTest : public test::UiTest {
protected:
    // Reduces the draw order to object names, back to front. Only root canvases are listed, so a
    // canvas nested under another one drops out of the result.
    static std::vector<std::string> order() {
        std::vector<std::string> names;
        for (eng::Canvas* c : eng::Canvas::root_canvases_in_draw_order()) {
            names.push_back(c->game_object()->name());
        }
        return names;
    }
};

// One change and the full order expected after it. Steps build on each other, so a new row must
// allow for what the earlier rows left behind.
struct OrderStep {
    const char* change;
    std::function<void()> apply;
    std::vector<std::string> expected;
};

TEST_F(UiCanvasOrderTest, FollowsSortOrderThenSceneOrderThroughChanges) {
    // "Canvas" (sort 0) comes from the fixture.
    eng::GameObject* a = make_canvas("a", 0);
    make_canvas("top", 5);
    eng::GameObject* b = make_canvas("b", 0);
    eng::GameObject* holder = eng::GameObject::create("holder");
    eng::GameObject* inner = make_canvas("inner", 0);
    // The holder has no canvas of its own, so "inner" stays a root canvas and takes the holder's
    // place in the scene, after "b" and before "kept".
    inner->transform()->set_parent(holder->transform(), false);
    eng::GameObject* kept = make_canvas("kept", 0);
    eng::Scene* other = eng::SceneManager::create_scene("other");
    // Still null while the table is built. The step that creates the object captures this variable
    // by reference, while the others copy pointers that are already set.
    eng::GameObject* elsewhere = nullptr;

    const OrderStep steps[] = {
        {"as built", [] {}, {"Canvas", "a", "b", "inner", "kept", "top"}},
        {"disabled",
         [a] { a->get_component<eng::Canvas>()->set_enabled(false); },
         {"Canvas", "b", "inner", "kept", "top"}},
        {"enabled again keeps its scene place",
         [a] { a->get_component<eng::Canvas>()->set_enabled(true); },
         {"Canvas", "a", "b", "inner", "kept", "top"}},
        {"deactivated holder",
         [holder] { holder->set_active(false); },
         {"Canvas", "a", "b", "kept", "top"}},
        {"reactivated holder",
         [holder] { holder->set_active(true); },
         {"Canvas", "a", "b", "inner", "kept", "top"}},
        {"moved first among the roots",
         [b] { b->transform()->set_sibling_index(0); },
         {"b", "Canvas", "a", "inner", "kept", "top"}},
        {"put under another canvas",
         [inner, a] { inner->transform()->set_parent(a->transform()); },
         {"b", "Canvas", "a", "kept", "top"}},
        {"kept across loads goes after the scenes' own",
         [kept] { eng::dont_destroy_on_load(kept); },
         {"b", "Canvas", "a", "kept", "top"}},
        {"a second scene's canvas comes after the first scene's",
         [&elsewhere, other] {
             // Names its scene explicitly, which is what puts it behind the first scene's canvases
             // at the same sort order.
             elsewhere = eng::GameObject::create("elsewhere", other);
             elsewhere->add_component<eng::Canvas>();
         },
         {"b", "Canvas", "a", "elsewhere", "kept", "top"}},
        {"sort order outranks scene order",
         [b] { b->get_component<eng::Canvas>()->set_sort_order(1); },
         {"Canvas", "a", "elsewhere", "kept", "b", "top"}},
        {"destroyed at the end of the frame",
         [a] {
             eng::destroy(a);
             // The destruction takes effect only when the frame runs, so without this call "a"
             // would still be listed. "inner" is its child by now and goes with it instead of
             // coming back as a root.
             frame();
         },
         {"Canvas", "elsewhere", "kept", "b", "top"}},
    };
    // The order is read afresh after each step, and the change's label tells which row failed.
    for (const auto& step : steps) {
        step.apply();
        EXPECT_THAT(order(), ElementsAreArray(step.expected)) << step.change;
    }
}

}  // namespace
