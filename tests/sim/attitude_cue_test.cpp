// The pitch glyph beside the balance ring: it tilts bow-up for a nose-up boat and bow-down for a
// nose-down one (the chase camera cannot tell them apart by the hull), and warms as it levels.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/setup.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "sim/attitude_cue.h"
#include "sim_fixture.h"

namespace {

using eng::GameObject;

// Checks the cue's colour and its tilt separately. The tint test calls the static tint_for with
// ratings alone and needs no scene. The tilt test builds a ring, a glyph and a bow part, turns the
// ring, calls late_update by hand and reads the bow's height and colour.
class AttitudeCueTest : public simtest::SimTest {};

TEST(AttitudeCueTint, RedFarOffWarmingToYellowGreenOnceBalanced) {
    // Inside a test body plain Setup would find a private member of ::testing::Test, hence the
    // leading colons.
    const ::Setup s;
    // The blend runs from 0.4 to 0.8, so rating 0.6 lies at (0.6 - 0.4) / 0.4 = 0.5. At 0.8 the
    // colour jumps to LEVEL_COLOR instead of blending on.
    const glm::vec4 half = glm::mix(AttitudeCue::FAR_COLOR, AttitudeCue::NEAR_COLOR, 0.5f);
    const struct {
        float rating;
        glm::vec4 tint;
    } cases[] = {{0.0f, AttitudeCue::FAR_COLOR},
                 {0.4f, AttitudeCue::FAR_COLOR},
                 {0.6f, half},
                 {0.79999f, AttitudeCue::NEAR_COLOR},
                 {0.8f, AttitudeCue::LEVEL_COLOR},
                 {1.0f, AttitudeCue::LEVEL_COLOR}};
    for (const auto& c : cases) {
        const glm::vec4 got = AttitudeCue::tint_for(s, c.rating);
        EXPECT_LT(glm::distance(got, c.tint), 1e-3f) << "rating " << c.rating;
    }
}

TEST_F(AttitudeCueTest, GlyphBowRisesNoseUpAndSinksNoseDown) {
    auto* ring = GameObject::create("in_ring");
    auto* glyph = GameObject::create("pitch_cue");
    auto* bow = GameObject::create("bow");
    bow->transform()->set_parent(glyph->transform(), false);
    // One unit out along x, so the bow's height is the sine of the glyph's tilt: 40 degrees gives
    // 0.64, above the 0.5 asked for below.
    bow->transform()->set_local_position({1.0f, 0.0f, 0.0f});
    auto* part = bow->add_component<eng::MeshRenderer>();
    auto* cue = glyph->add_component<AttitudeCue>();
    cue->attitude_ = ring->transform();
    const struct {
        float pitch;  // + nose down
        float bow_height_sign;
        glm::vec4 tint;
    } cases[] = {{-40.0f, 1.0f, AttitudeCue::tint_for(::Setup(), 1.0f - 40.0f / 180.0f)},
                 {40.0f, -1.0f, AttitudeCue::tint_for(::Setup(), 1.0f - 40.0f / 180.0f)},
                 {0.0f, 0.0f, AttitudeCue::LEVEL_COLOR}};
    for (const auto& c : cases) {
        ring->transform()->set_local_euler_angles({c.pitch, 0.0f, 0.0f});
        cue->late_update();
        const float y = bow->transform()->position().y;
        if (c.bow_height_sign == 0.0f) {
            EXPECT_NEAR(y, 0.0f, 1e-4f);
        } else {
            EXPECT_GT(y * c.bow_height_sign, 0.5f) << "pitch " << c.pitch;
        }
        // The renderer sits on the child, so this passes only if the cue colours parts below its
        // own object.
        EXPECT_LT(glm::distance(part->color(AttitudeCue::COLOR_NAME), c.tint), 1e-3f);
    }
}

}  // namespace
