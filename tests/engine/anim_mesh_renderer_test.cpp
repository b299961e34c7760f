/*
 * Shows that a cloned renderer shares its source's material until it is tinted, then changes
 * alone. A fade on the copy confirms that tweens write to the copy's own material and are looked
 * up by the renderer they run on.
 */
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/material_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine_fixture.h"

namespace {

using eng::GameObject;

class MeshRendererTest : public test::EngineTest {};

TEST_F(MeshRendererTest, CopiesOwnTheirMaterialOnceTintedAndTweenIt) {
    auto* boat = GameObject::create("boat")->add_component<eng::MeshRenderer>("box");
    boat->set_color(eng::Material::COLOR, {1, 0, 0, 1});
    auto* copy =
        static_cast<eng::MeshRenderer*>(GameObject::create("copy")->add_component(boat->clone()));
    EXPECT_EQ(copy->shared_material(), boat->shared_material());
    // Setting a colour gives the copy its own material; writing to the shared one would turn the
    // boat blue too.
    copy->set_color(eng::Material::COLOR, {0, 0, 1, 1});
    EXPECT_EQ(boat->color(), (glm::vec4{1, 0, 0, 1}));
    EXPECT_EQ(copy->color(), (glm::vec4{0, 0, 1, 1}));
    EXPECT_EQ(boat->color(eng::Material::TINT_COLOR), glm::vec4(1.0f));  // unset reads white

    eng::do_fade(*copy, 0.0f, 0.2f, eng::Material::COLOR)->set_ease(eng::Ease::kLinear);
    EXPECT_TRUE(eng::TweenManager::instance().is_tweening(copy));
    // Five frames of 0.02 s are half of the 0.2 s fade, so alpha is 0.5. Blue stays at 1, as a
    // fade touches alpha alone.
    frames(5);
    EXPECT_NEAR(copy->color().w, 0.5f, 1e-4f);
    EXPECT_EQ(copy->color().z, 1.0f);
    EXPECT_EQ(boat->color().w, 1.0f);
}

}  // namespace
