/*
 * Generates primitive meshes in code and finds them by name. Rectangles come from add_face and
 * round sides from sweeping a profile of radius and height about the y axis; both pass their
 * triangles through add_triangle, which drops those without area. Corners are ordered so that the
 * cross product of a triangle's first two edges points the same way as the stored normals, and
 * flat() derives its normals from that order. Indices count from the start of the MeshData, so the
 * helpers that add vertices first note how many are already there.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

constexpr float DEGENERATE_AREA = 1e-10f;  // twice the area, square units

// One ring of a surface of revolution about +y: radius, height and the normal in the (r, y)
// plane.
struct ProfilePoint {
    float radius;
    float y;
    float normal_r;
    float normal_y;
};

// The three corners must already be in m.vertices. At a cone's tip two of them share one position,
// so the cross product is 0 and no triangle is added.
void add_triangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 ab = m.vertices[b].position - m.vertices[a].position;
    const glm::vec3 ac = m.vertices[c].position - m.vertices[a].position;
    if (glm::length(glm::cross(ab, ac)) < DEGENERATE_AREA) return;  // the poles of round meshes
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A rectangle round centre with half-axes u and v; it faces u x v.
void add_face(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({centre - u - v, n, {0.0f, 0.0f}});
    m.vertices.push_back({centre + u - v, n, {1.0f, 0.0f}});
    m.vertices.push_back({centre + u + v, n, {1.0f, 1.0f}});
    m.vertices.push_back({centre - u + v, n, {0.0f, 1.0f}});
    // Both triangles follow the order -u-v, +u-v, +u+v, -u+v, whose turn matches n; swapping u and
    // v in a call flips the face.
    add_triangle(m, base, base + 1, base + 2);
    add_triangle(m, base, base + 2, base + 3);
}

// The angle runs from +z towards +x, so rings wind clockwise seen from outside.
glm::vec3 around(float radius, float y, float angle) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// Sweeps the profile into a grid of profile.size() rows by segments + 1 columns. The order of the
// profile decides which way the surface faces: rising in y it faces away from the axis, falling it
// faces towards it. The last column repeats the first position with u = 1; sharing the first
// column instead would squeeze the whole texture backwards into the last segment.
void add_revolution(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const auto columns = static_cast<uint32_t>(segments + 1);  // the seam is doubled for uvs
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        const float v = profile.size() > 1 ? static_cast<float>(i) / (profile.size() - 1) : 0.0f;
        for (int j = 0; j <= segments; ++j) {
            const float angle = glm::two_pi<float>() * static_cast<float>(j) / segments;
            const glm::vec3 n = glm::normalize(around(p.normal_r, p.normal_y, angle));
            m.vertices.push_back(
                {around(p.radius, p.y, angle), n, {static_cast<float>(j) / segments, v}});
        }
    }
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // With 3 segments there are 4 columns, so row 1, column 2 gives a = base + 6, b = base
            // + 7, c = base + 11 and d = base + 10. Where a ring has radius 0, one of the two
            // triangles collapses and is dropped.
            const uint32_t a = base + i * columns + j;
            const uint32_t b = a + 1;
            const uint32_t c = a + columns + 1;
            const uint32_t d = a + columns;
            add_triangle(m, a, b, c);
            add_triangle(m, a, c, d);
        }
    }
}

// A flat disc at height y facing +y (up) or -y.
void add_cap(MeshData& m, float radius, float y, bool up, int segments) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    const glm::vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
    m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
        const float angle = glm::two_pi<float>() * static_cast<float>(j) / segments;
        m.vertices.push_back({around(radius, y, angle),
                              n,
                              {0.5f + 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)}});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        const uint32_t rim = centre + 1 + j;
        // Angles run from +z to +x, so centre, rim, rim + 1 faces up; the lower cap swaps the last
        // two to face down.
        if (up) {
            add_triangle(m, centre, rim, rim + 1);
        } else {
            add_triangle(m, centre, rim + 1, rim);
        }
    }
}

// Half a sphere of the given radius centred at height y, rings from its pole to its equator.
void append_hemisphere(std::vector<ProfilePoint>& profile, float radius, float y, bool top,
                       int rings) {
    // Adds rings + 1 points, both ends included. With 2 rings the bottom half has phi at -90, -45
    // and 0 degrees, so radii of 0, 0.707 and 1 times radius. The cosine and sine serve as the
    // normal too.
    for (int i = 0; i <= rings; ++i) {
        // bottom: from the pole (-pi/2) up to the equator; top: from the equator up to the pole
        const float t = static_cast<float>(i) / rings;
        const float phi = top ? t * glm::half_pi<float>() : (t - 1.0f) * glm::half_pi<float>();
        // The poles close exactly: cos(pi/2) in floats would leave sliver triangles.
        const bool pole = (top && i == rings) || (!top && i == 0);
        const float c = pole ? 0.0f : std::cos(phi);
        const float s = pole ? (top ? 1.0f : -1.0f) : std::sin(phi);
        profile.push_back({radius * c, y + radius * s, c, s});
    }
}

}  // namespace

MeshData MeshBuilder::box() {
    MeshData m;
    const glm::vec3 x{0.5f, 0.0f, 0.0f}, y{0.0f, 0.5f, 0.0f}, z{0.0f, 0.0f, 0.5f};
    add_face(m, x, y, z);
    add_face(m, -x, z, y);
    add_face(m, y, z, x);
    add_face(m, -y, x, z);
    add_face(m, z, x, y);
    add_face(m, -z, y, x);
    return m;
}

MeshData MeshBuilder::cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    add_revolution(m, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, segments);
    add_cap(m, 0.5f, 1.0f, true, segments);
    add_cap(m, 0.5f, -1.0f, false, segments);
    return m;
}

MeshData MeshBuilder::cone(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    // Side normals lean up by the slope: radius 0.5 over height 1.
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The normalised slope is about (0.894, 0.447). The tip is a whole ring of vertices at one
    // position, each with the normal of its own direction.
    add_revolution(m, {{0.5f, -0.5f, n.x, n.y}, {0.0f, 0.5f, n.x, n.y}}, segments);
    add_cap(m, 0.5f, -0.5f, false, segments);
    return m;
}

MeshData MeshBuilder::sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    // The count covers both hemispheres; each gets half, at least one, so 7 gives 3 each.
    rings = std::max(rings / 2, 1);
    std::vector<ProfilePoint> profile;
    append_hemisphere(profile, 0.5f, 0.0f, false, rings);
    profile.pop_back();  // the equator once
    append_hemisphere(profile, 0.5f, 0.0f, true, rings);
    MeshData m;
    add_revolution(m, profile, segments);
    return m;
}

MeshData MeshBuilder::capsule(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings / 2, 1);
    std::vector<ProfilePoint> profile;
    // Both equators stay, at y = -0.5 and 0.5; the sweep between them forms the straight middle,
    // and the whole is 2 high.
    append_hemisphere(profile, 0.5f, -0.5f, false, rings);
    append_hemisphere(profile, 0.5f, 0.5f, true, rings);
    MeshData m;
    add_revolution(m, profile, segments);
    return m;
}

// Half a box, cut along its diagonal: the slope starts at the bottom edge at z = -0.5 and reaches
// the top at z = 0.5, where the upright wall stands.
MeshData MeshBuilder::wedge() {
    MeshData m;
    const glm::vec3 x{0.5f, 0.0f, 0.0f}, y{0.0f, 0.5f, 0.0f}, z{0.0f, 0.0f, 0.5f};
    add_face(m, -y, x, z);
    add_face(m, z, x, y);
    add_face(m, glm::vec3(0.0f), y + z, x);  // the slope, facing up and back
    for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 n{side, 0.0f, 0.0f};
        const auto base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({side * x - y - z, n, {0.0f, 0.0f}});
        m.vertices.push_back({side * x - y + z, n, {1.0f, 0.0f}});
        m.vertices.push_back({side * x + y + z, n, {1.0f, 1.0f}});
        // Mirroring the triangle to the other side reverses its turn, so two corners are swapped
        // to keep it facing outward.
        if (side > 0.0f) {
            add_triangle(m, base, base + 2, base + 1);
        } else {
            add_triangle(m, base, base + 1, base + 2);
        }
    }
    return m;
}

// The four bands go round the cross-section: up the outside, inward over the top, down the inside
// and outward underneath. Reversing a band's two points would turn its triangles against their
// normals.
MeshData MeshBuilder::ring(int segments) {
    segments = std::max(segments, 3);
    constexpr float OUTER = 0.5f;
    constexpr float INNER = RING_INNER_RADIUS;
    constexpr float HALF_HEIGHT = 0.05f;
    MeshData m;
    // Each band keeps its own vertices so the edges stay sharp.
    add_revolution(m, {{OUTER, -HALF_HEIGHT, 1.0f, 0.0f}, {OUTER, HALF_HEIGHT, 1.0f, 0.0f}},
                   segments);
    add_revolution(m, {{OUTER, HALF_HEIGHT, 0.0f, 1.0f}, {INNER, HALF_HEIGHT, 0.0f, 1.0f}},
                   segments);
    add_revolution(m, {{INNER, HALF_HEIGHT, -1.0f, 0.0f}, {INNER, -HALF_HEIGHT, -1.0f, 0.0f}},
                   segments);
    add_revolution(m, {{INNER, -HALF_HEIGHT, 0.0f, -1.0f}, {OUTER, -HALF_HEIGHT, 0.0f, -1.0f}},
                   segments);
    return m;
}

// A side of n cells needs n + 1 vertices: 4 cells make 25 vertices, 2.5 units apart, and 32
// triangles.
MeshData MeshBuilder::plane(int cells) {
    cells = std::max(cells, 1);
    constexpr float SIZE = 10.0f;  // units per side
    const float step = SIZE / static_cast<float>(cells);
    MeshData m;
    const auto columns = static_cast<uint32_t>(cells + 1);
    for (int k = 0; k <= cells; ++k) {
        for (int i = 0; i <= cells; ++i) {
            const float u = static_cast<float>(i) / cells;
            const float v = static_cast<float>(k) / cells;
            m.vertices.push_back(
                {{-SIZE * 0.5f + i * step, 0.0f, -SIZE * 0.5f + k * step}, {0, 1, 0}, {u, v}});
        }
    }
    for (uint32_t k = 0; k < static_cast<uint32_t>(cells); ++k) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
            const uint32_t a = k * columns + i;  // (x0, z0)
            const uint32_t b = a + columns;      // (x0, z1)
            const uint32_t c = b + 1;            // (x1, z1)
            const uint32_t d = a + 1;            // (x1, z0)
            add_triangle(m, a, b, c);
            add_triangle(m, a, c, d);
        }
    }
    return m;
}

MeshData MeshBuilder::quad() {
    MeshData m;
    // Here u points up and v to +x, so u x v makes the quad face -z.
    add_face(m, glm::vec3(0.0f), {0.0f, 0.5f, 0.0f}, {0.5f, 0.0f, 0.0f});
    return m;
}

// Gives each triangle three vertices of its own, so no normal is shared across an edge. The normal
// follows the corner order, so the input must wind outward, and a triangle without area would
// divide by zero; add_triangle keeps those out of the meshes built here. Indices left over after
// the last full triple are ignored.
MeshData MeshBuilder::flat(const MeshData& smooth) {
    MeshData m;
    m.vertices.reserve(smooth.indices.size());
    m.indices.reserve(smooth.indices.size());
    for (size_t t = 0; t + 2 < smooth.indices.size(); t += 3) {
        const MeshVertex& a = smooth.vertices[smooth.indices[t]];
        const MeshVertex& b = smooth.vertices[smooth.indices[t + 1]];
        const MeshVertex& c = smooth.vertices[smooth.indices[t + 2]];
        const glm::vec3 n =
            glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        for (const MeshVertex* v : {&a, &b, &c}) {
            m.indices.push_back(static_cast<uint32_t>(m.vertices.size()));
            m.vertices.push_back({v->position, n, v->uv});
        }
    }
    return m;
}

namespace {

constexpr std::string_view FLAT_SUFFIX = "_flat";

// The name without "_flat", and whether it had one.
std::pair<std::string_view, bool> split_flat(std::string_view name) {
    // "box_flat" gives "box" and true. A bare "_flat" is not split, as that would leave an empty
    // base. The views point into the caller's text.
    const bool faceted = name.size() > FLAT_SUFFIX.size() && name.ends_with(FLAT_SUFFIX);
    return {faceted ? name.substr(0, name.size() - FLAT_SUFFIX.size()) : name, faceted};
}

}  // namespace

std::optional<MeshData> MeshBuilder::by_name(std::string_view name) {
    const auto [base, faceted] = split_flat(name);
    std::optional<MeshData> mesh;
    if (base == "box" || base == "cube")
        mesh = box();
    else if (base == "cylinder")
        mesh = cylinder();
    else if (base == "cone")
        mesh = cone();
    else if (base == "sphere")
        mesh = sphere();
    else if (base == "capsule")
        mesh = capsule();
    else if (base == "wedge" || base == "ramp")
        mesh = wedge();
    else if (base == "ring")
        mesh = ring();
    else if (base == "plane")
        mesh = plane();
    else if (base == "quad")
        mesh = quad();
    if (mesh && faceted) mesh = flat(*mesh);
    return mesh;
}

// Box, wedge and quad give nullopt here just as unknown names do, having no segments to reduce;
// by_name still builds them.
std::optional<MeshData> MeshBuilder::coarse_by_name(std::string_view name) {
    constexpr int SEGMENTS = ROUND_SEGMENTS / 2;
    constexpr int RINGS = SPHERE_RINGS / 2;
    const auto [base, faceted] = split_flat(name);
    std::optional<MeshData> mesh;
    if (base == "cylinder")
        mesh = cylinder(SEGMENTS);
    else if (base == "cone")
        mesh = cone(SEGMENTS);
    else if (base == "sphere")
        mesh = sphere(SEGMENTS, RINGS);
    else if (base == "capsule")
        mesh = capsule(SEGMENTS, RINGS);
    else if (base == "ring")
        mesh = ring(SEGMENTS * 2);
    else if (base == "plane")
        mesh = plane(PLANE_CELLS / 4);
    if (mesh && faceted) mesh = flat(*mesh);
    return mesh;
}

}  // namespace eng
