// The 3D draw order without GL: which shader a material gets, transparent objects far to near,
// opaque ones grouped so each (shader, mesh) pair is one instanced draw.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_queue.h"
#include "engine_fixture.h"

namespace eng {
namespace {

TEST(RenderQueueShader, MaterialPicksThePass) {
    EXPECT_EQ(RenderQueue::shader_for("standard", false), ShaderKind::kLit);
    EXPECT_EQ(RenderQueue::shader_for("water", false), ShaderKind::kWater);
    EXPECT_EQ(RenderQueue::shader_for("standard", true), ShaderKind::kTransparent);
    EXPECT_EQ(RenderQueue::shader_for("transparent", false), ShaderKind::kTransparent);
}

class RenderQueueScene : public test::EngineTest {
protected:
    MeshRenderer* object(const std::string& mesh, glm::vec3 at, bool tinted = false) {
        GameObject* o = GameObject::create(mesh);
        o->transform()->set_position(at);
        auto* r = o->add_component<MeshRenderer>(mesh);
        if (tinted) r->set_color(Material::TINT_COLOR, {1, 1, 1, 0.5f});
        return r;
    }
    void fill(glm::vec3 eye, glm::vec3 forward) {
        for (MeshRenderer* r : renderers_) queue_.add(RenderQueue::item_for(*r, eye, forward));
        queue_.sort();
    }
    std::vector<MeshRenderer*> renderers_;
    RenderQueue queue_;
};

TEST_F(RenderQueueScene, TransparentGoFarToNearAlongTheView) {
    renderers_ = {object("ring", {0, 0, 5}, true), object("ring", {0, 0, 20}, true),
                  object("glass", {0, 0, 10}, true), object("ring", {30, 0, 1}, true)};
    fill({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(queue_.transparent().size(), 4u);
    EXPECT_TRUE(queue_.opaque().empty());
    // Depth along the view, not distance: the one far to the side at z 1 is nearest.
    const float expected[] = {20, 10, 5, 1};
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(queue_.transparent()[i].depth, expected[i]);
    // Only neighbours merge, so the order survives: ring, glass, ring+ring.
    const auto batches = queue_.transparent_batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[2].count, 2u);
    // Seen from the other end the order flips.
    queue_.clear();
    fill({0, 0, 30}, {0, 0, -1});
    EXPECT_FLOAT_EQ(queue_.transparent().front().depth, 29.0f);
    EXPECT_EQ(queue_.transparent().front().mesh, "ring");
}

TEST_F(RenderQueueScene, OpaqueBatchPerShaderAndMeshWhateverTheColour) {
    for (int i = 0; i < 30; ++i) {
        renderers_.push_back(object(i % 2 ? "box" : "cylinder", {float(i), 0, 0}));
        renderers_.back()->set_color(Material::COLOR, {i / 30.0f, 0, 0, 1});
    }
    MeshRenderer* water = object("plane", {0, -1, 0});
    water->material().set_shader("water");
    renderers_.push_back(water);
    renderers_.push_back(object("plane", {0, -2, 0}));
    fill({0, 0, -10}, {0, 0, 1});
    const auto batches = queue_.opaque_batches();
    ASSERT_EQ(batches.size(), 4u);  // box, cylinder, plane (lit), plane (water)
    size_t total = 0;
    for (const DrawBatch& b : batches) total += b.count;
    EXPECT_EQ(total, 32u);
    EXPECT_EQ(batches.back().shader, ShaderKind::kWater);
    // Per-instance colours survive the grouping.
    EXPECT_NE(queue_.opaque()[0].color, queue_.opaque()[1].color);
}

}  // namespace
}  // namespace eng
