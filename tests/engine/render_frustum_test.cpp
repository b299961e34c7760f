// Which meshes the renderer may leave out: spheres against the main camera's view volume, and
// the bounds a mesh carries through its object's transform.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/bounding_sphere.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_builder.h"

namespace eng {
namespace {

// 60 degrees vertically, portrait, near 0.3, far 1000, at the origin looking down -z (GL's
// own convention; the planes do not care which way the game's frame is handed).
Frustum portrait_view() {
    const glm::mat4 projection =
        glm::perspective(glm::radians(60.0f), 720.0f / 1280.0f, 0.3f, 1000.0f);
    return Frustum(projection);
}

TEST(RenderFrustum, SpheresInsideTouchingOrOutside) {
    const Frustum view = portrait_view();
    struct Case {
        const char* what;
        BoundingSphere sphere;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", {{0, 0, -50}, 1}, true},
        {"behind the eye", {{0, 0, 20}, 1}, false},
        {"behind, big enough to reach past the near plane", {{0, 0, 2}, 3}, true},
        {"beyond the far plane", {{0, 0, -1010}, 5}, false},
        {"straddling the far plane", {{0, 0, -1003}, 5}, true},
        // At 50 units the half-width is 50 tan(30) * 720/1280 = 16.2.
        {"far off to the right", {{40, 0, -50}, 2}, false},
        {"off to the right but overlapping the edge", {{18, 0, -50}, 4}, true},
        {"above the top", {{0, 40, -50}, 2}, false},
        {"below the bottom", {{0, -40, -50}, 2}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(view.may_see(c.sphere), c.seen) << c.what;
}

TEST(RenderFrustum, MeshBoundsHoldEveryVertexUnderScaleAndRotation) {
    const MeshData plane = MeshBuilder::plane();
    const BoundingSphere local = BoundingSphere::of(plane);
    EXPECT_NEAR(local.radius, std::sqrt(50.0f), 1e-4f);  // half the 10 x 10 diagonal
    // The course's water: scaled 6 x 1 x 20, turned, moved.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {3, 0, 100});
    model = glm::rotate(model, glm::radians(30.0f), {0, 1, 0});
    model = glm::scale(model, {6, 1, 20});
    const BoundingSphere world = local.transformed(model);
    for (const MeshVertex& v : plane.vertices) {
        const glm::vec3 p(model * glm::vec4(v.position, 1.0f));
        EXPECT_LE(glm::length(p - world.centre), world.radius + 1e-3f);
    }
    EXPECT_EQ(BoundingSphere::of(MeshData{}).radius, 0.0f);
}

}  // namespace
}  // namespace eng
