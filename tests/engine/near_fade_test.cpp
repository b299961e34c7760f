/*
 * Pins how a drawn item turns see-through as the eye comes near: first the distance from the eye
 * to the item's box, then the alpha that follows from it, then the change apply makes to the item
 * and how the render queue sorts the result. The tests share one slab, which spans x -1..1, y
 * -0.5..0.5 and z 6..14, so the expected distances can be read off those faces.
 */
#include "engine/render/near_fade.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using eng::DrawItem;
using eng::NearFade;
using eng::ShaderKind;

namespace {

// A unit box ("box" spans -0.5..0.5) stretched to a 2 x 1 x 8 slab centred at z = 10.
DrawItem slab(ShaderKind shader = ShaderKind::kLit) {
    DrawItem item;
    item.shader = shader;
    item.mesh = "box";
    item.model =
        glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 10.0f}), {2.0f, 1.0f, 8.0f});
    return item;
}

TEST(NearFade, DistanceIsToTheNearestPointOfTheCarriedBox) {
    const DrawItem s = slab();
    const glm::vec3 lo(-0.5f), hi(0.5f);
    EXPECT_NEAR(NearFade::distance_to_box(s.model, lo, hi, {0, 0, 0}), 6.0f, 1e-4f);  // to z = 6
    // 3.5 above the middle less the half height of 0.5 leaves 3; measured to the centre it would
    // be 3.5.
    EXPECT_NEAR(NearFade::distance_to_box(s.model, lo, hi, {0, 3.5f, 10}), 3.0f, 1e-4f);
    EXPECT_NEAR(NearFade::distance_to_box(s.model, lo, hi, {0.5f, 0, 10}), 0.0f, 1e-4f);  // inside
}

TEST(NearFade, AlphaRampsOverTheSpanShortOfTheClearDistance) {
    NearFade fade;
    const DrawItem s = slab();
    struct Case {
        float eye_y;  // above the slab's middle: distance eye_y - 0.5
        float clear_from;
        float alpha;
    };
    const float span = NearFade::FADE_SPAN;
    for (const Case& c :
         {Case{10.5f, 8.0f, 1.0f},  // past the clear distance
          Case{8.5f, 8.0f, 1.0f},   // at it
          Case{8.5f - span / 2, 8.0f, (1.0f + NearFade::FADED_ALPHA) / 2},
          Case{8.5f - span, 8.0f, NearFade::FADED_ALPHA}, Case{1.0f, 8.0f, NearFade::FADED_ALPHA},
          Case{1.0f, 0.0f, 1.0f}}) {  // a camera that fades nothing
        SCOPED_TRACE(testing::Message() << "eye y " << c.eye_y << " clear " << c.clear_from);
        EXPECT_NEAR(fade.alpha(s, {0.0f, c.eye_y, 10.0f}, c.clear_from), c.alpha, 1e-4f);
    }
}

TEST(NearFade, AFadedItemIsBlendedAndWaterNeverFades) {
    NearFade fade;
    DrawItem lit = slab();
    // The eye is 0.5 above the top face, well inside the clear distance of 6.
    ASSERT_TRUE(fade.apply(lit, {0.0f, 1.0f, 10.0f}, 6.0f));
    EXPECT_TRUE(lit.faded);
    EXPECT_NEAR(lit.color.w, NearFade::FADED_ALPHA, 1e-4f);
    eng::RenderQueue queue;
    // Added after apply, since the queue has to see the faded state to put a lit item among the
    // transparent ones.
    queue.add(lit);
    EXPECT_EQ(queue.transparent().size(), 1u) << "a faded opaque mesh must draw blended";

    DrawItem water = slab(ShaderKind::kWater);
    EXPECT_FALSE(fade.apply(water, {0.0f, 1.0f, 10.0f}, 6.0f));
    EXPECT_FLOAT_EQ(water.color.w, 1.0f);
}

}  // namespace
