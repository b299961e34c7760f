// Procedural meshes: closed, outward-facing, unit normals, the sizes colliders assume.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

#include "engine/render/mesh_builder.h"

namespace eng {
namespace {

// Checks the geometry of the built-in meshes, looked up by name in a full or a coarse variant.
// Each MeshCase row states a mesh's size and, where they are fixed, its counts; the parameterised
// test runs once per row and checks counts, bounding box, normals and winding. The plain tests
// below cover what a row cannot say: which names exist, that coarse variants save triangles, and
// the shape of the ring, sphere and wedge.
struct MeshCase {
    std::string name;
    glm::vec3 extent;  // full size of the bounding box
    size_t vertices;   // expected count; 0 when not pinned
    size_t triangles;
    bool coarse = false;  // the distant variant
};

// GoogleTest finds this by its name and argument type and uses it to print the row in a failure;
// without it the row would be shown as raw bytes.
void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << c.name << (c.coarse ? " (coarse)" : "");
}

class RenderMeshes : public testing::TestWithParam<MeshCase> {};

// The plain average of the vertices, not a true centre of mass. For a convex solid it still lies
// inside, which is all the winding check needs. The mesh must have at least one vertex.
glm::vec3 centroid(const MeshData& m) {
    glm::vec3 sum{0.0f};
    for (const MeshVertex& v : m.vertices) sum += v.position;
    return sum / static_cast<float>(m.vertices.size());
}

// The point of the circle halfway across the ring's band nearest to at.
glm::vec3 band_middle(glm::vec3 at) {
    // Drops the height, scales the direction to length one and stretches it to the radius midway
    // between the inner and outer edge. For (0.3, 0.05, 0.4) the direction is (0.6, 0.8), giving
    // (0.6 mid, 0, 0.8 mid). A point on the y axis has no direction and must not be passed.
    const glm::vec2 flat{at.x, at.z};
    const float mid = (MeshBuilder::RING_INNER_RADIUS + 0.5f) * 0.5f;
    const glm::vec2 p = glm::normalize(flat) * mid;
    return {p.x, 0.0f, p.y};
}

TEST_P(RenderMeshes, FacesPointOutAndNormalsAreUnitLength) {
    const MeshCase& c = GetParam();
    const auto mesh = c.coarse ? MeshBuilder::coarse_by_name(c.name) : MeshBuilder::by_name(c.name);
    ASSERT_TRUE(mesh) << c.name;
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    if (c.vertices) {
        EXPECT_EQ(mesh->vertices.size(), c.vertices);
    }
    if (c.triangles) {
        EXPECT_EQ(mesh->triangle_count(), c.triangles);
    }

    // Starts inverted, so the first vertex replaces both corners.
    glm::vec3 lo{1e9f}, hi{-1e9f};
    for (const MeshVertex& v : mesh->vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR(hi.x - lo.x, c.extent.x, 1e-4f) << c.name;
    EXPECT_NEAR(hi.y - lo.y, c.extent.y, 1e-4f) << c.name;
    EXPECT_NEAR(hi.z - lo.z, c.extent.z, 1e-4f) << c.name;

    // Clockwise seen from outside: the cross product of the edges follows the vertex normals,
    // and (for the solids) points away from the middle: the centroid of the convex ones, the
    // circle through the ring's band for the ring.
    const glm::vec3 middle = centroid(*mesh);
    // rfind(prefix, 0) == 0 means "starts with", so the _flat names are covered too. Planes and
    // quads are open sheets with no inside to face away from.
    const bool solid = c.name.rfind("plane", 0) != 0 && c.name.rfind("quad", 0) != 0;
    const bool ring = c.name.rfind("ring", 0) == 0;
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const MeshVertex& a = mesh->vertices[mesh->indices[t]];
        const MeshVertex& b = mesh->vertices[mesh->indices[t + 1]];
        const MeshVertex& d = mesh->vertices[mesh->indices[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        // The cross product's length is twice the triangle's area. At zero there is no direction
        // for the checks below to test.
        ASSERT_GT(glm::length(face), 0.0f) << c.name << " triangle " << t / 3 << " is degenerate";
        EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
            << c.name << " triangle " << t / 3 << " winds against its normals";
        if (solid) {
            const glm::vec3 at = (a.position + b.position + d.position) / 3.0f;
            // The ring's centroid lies in its hole, and its inner wall rightly faces that way, so
            // it would fail against the centroid.
            const glm::vec3 inside = ring ? band_middle(at) : middle;
            EXPECT_GT(glm::dot(face, at - inside), 0.0f)
                << c.name << " triangle " << t / 3 << " faces inwards";
        }
    }
}

// Grids and closed bands need one more vertex line than they have segments: 32 by 32 cells take 33
// * 33 vertices. Flat variants share none, so ring_flat has three for each of its 256 triangles.
// The lambda adds _coarse because test names must be unique and "ring" is listed twice.
INSTANTIATE_TEST_SUITE_P(
    Primitives, RenderMeshes,
    testing::Values(MeshCase{"box", {1, 1, 1}, 24, 12}, MeshCase{"cube_flat", {1, 1, 1}, 36, 12},
                    MeshCase{"cylinder", {1, 2, 1}, 0, 16 * 4},
                    MeshCase{"cone", {1, 1, 1}, 0, 16 * 2}, MeshCase{"sphere", {1, 1, 1}, 0, 0},
                    MeshCase{"sphere_flat", {1, 1, 1}, 0, 0}, MeshCase{"capsule", {1, 2, 1}, 0, 0},
                    MeshCase{"wedge", {1, 1, 1}, 18, 8}, MeshCase{"ramp_flat", {1, 1, 1}, 24, 8},
                    MeshCase{"ring", {1, 0.1f, 1}, 4 * 2 * 33, 4 * 32 * 2},
                    MeshCase{"ring_flat", {1, 0.1f, 1}, 4 * 32 * 2 * 3, 4 * 32 * 2},
                    MeshCase{"plane", {10, 0, 10}, 33 * 33, 32 * 32 * 2},
                    MeshCase{"quad", {1, 1, 0}, 4, 2},
                    MeshCase{"cylinder", {1, 2, 1}, 0, 8 * 4, true},
                    MeshCase{"cone_flat", {1, 1, 1}, 0, 8 * 2, true},
                    MeshCase{"sphere", {1, 1, 1}, 0, 0, true},
                    MeshCase{"capsule_flat", {1, 2, 1}, 0, 0, true},
                    MeshCase{"ring", {1, 0.1f, 1}, 4 * 2 * 17, 4 * 16 * 2, true},
                    MeshCase{"plane", {10, 0, 10}, 9 * 9, 8 * 8 * 2, true}),
    [](const auto& info) { return info.param.name + (info.param.coarse ? "_coarse" : ""); });

TEST(RenderMeshNames, OnlyRoundMeshesAndThePlaneHaveACoarseVariantAndItIsCheaper) {
    for (const char* name : {"box", "cube_flat", "wedge", "quad", "", "spheres"}) {
        EXPECT_FALSE(MeshBuilder::coarse_by_name(name)) << name;
    }
    for (const char* name :
         {"sphere", "capsule", "cylinder", "cone", "ring", "sphere_flat", "plane"}) {
        const auto coarse = MeshBuilder::coarse_by_name(name);
        ASSERT_TRUE(coarse) << name;
        // Means fewer than two thirds of the full count, without dividing. For the ring that is
        // 128 * 3 = 384 against 256 * 2 = 512.
        EXPECT_LT(coarse->triangle_count() * 3, MeshBuilder::by_name(name)->triangle_count() * 2)
            << name;
    }
}

TEST(RenderMeshShapes, RingLeavesItsMiddleOpen) {
    const MeshData ring = MeshBuilder::ring();
    for (const MeshVertex& v : ring.vertices) {
        const float r = glm::length(glm::vec2{v.position.x, v.position.z});
        EXPECT_GE(r, MeshBuilder::RING_INNER_RADIUS - 1e-4f);
        EXPECT_LE(r, 0.5f + 1e-4f);
    }
}

TEST(RenderMeshNames, UnknownNamesGiveNothing) {
    // Names match exactly, including case, a bare suffix names nothing, and _flat is accepted only
    // once.
    for (const char* name : {"", "_flat", "boxx", "Box", "flat", "box_flat_flat"}) {
        EXPECT_FALSE(MeshBuilder::by_name(name)) << name;
    }
}

TEST(RenderMeshShapes, SmoothSurfacesHaveRadialNormalsFlatVariantsDoNot) {
    const MeshData sphere = MeshBuilder::sphere();
    for (const MeshVertex& v : sphere.vertices) {
        // The sphere is centred on the origin, so the direction to a vertex is its outward normal;
        // two unit vectors give 1 only when they agree.
        EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.0f, 1e-4f);
    }
    // The faceted sphere shares no normal across a triangle boundary: each face is one colour.
    const MeshData flat = MeshBuilder::flat(sphere);
    for (size_t t = 0; t < flat.indices.size(); t += 3) {
        EXPECT_EQ(flat.vertices[flat.indices[t]].normal, flat.vertices[flat.indices[t + 2]].normal);
    }
}

TEST(RenderMeshShapes, WedgeSlopeRisesTowardsPlusZ) {
    const MeshData wedge = MeshBuilder::wedge();
    // Without this flag the test would pass on a wedge that had no sloping face at all.
    bool slope_found = false;
    for (const MeshVertex& v : wedge.vertices) {
        // The top edge is at the front: no vertex is high at the back.
        if (v.position.y > 0.4f) {
            EXPECT_GT(v.position.z, 0.4f);
        }
        // Picks out the slope: upright sides have a y of 0 and the base points down. At 45 degrees
        // the normal is about (0, 0.707, -0.707).
        if (v.normal.y > 0.1f) {
            slope_found = true;
            EXPECT_NEAR(v.normal.z, -v.normal.y, 1e-5f) << "a 45 degree slope facing back and up";
        }
    }
    EXPECT_TRUE(slope_found);
}

}  // namespace
}  // namespace eng
