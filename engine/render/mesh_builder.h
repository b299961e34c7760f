// The procedural meshes every MeshRenderer names: unit-sized primitives centred on the origin,
// matching the default collider sizes (box 1, sphere diameter 1, cylinder and capsule 2 tall
// with radius 0.5, plane 10 x 10 facing +y, quad 1 x 1 facing -z, ring a flat band 0.1 tall from
// radius RING_INNER_RADIUS to 0.5). A "_flat" suffix on a name gives the faceted variant of a
// smooth mesh.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/mesh_data.h"

namespace eng {

class MeshBuilder {
public:
    static constexpr int ROUND_SEGMENTS = 16;  // around the axis of round meshes
    static constexpr int SPHERE_RINGS = 12;    // pole to pole
    static constexpr int PLANE_CELLS = 32;     // per side, enough for the water's waves
    static constexpr float RING_INNER_RADIUS = 0.42f;

    static MeshData box();
    static MeshData cylinder(int segments = ROUND_SEGMENTS);
    static MeshData cone(int segments = ROUND_SEGMENTS);
    static MeshData sphere(int segments = ROUND_SEGMENTS, int rings = SPHERE_RINGS);
    static MeshData capsule(int segments = ROUND_SEGMENTS, int rings = SPHERE_RINGS);
    // A ramp in a unit box: the top slopes from the back bottom edge (-z) to the front top (+z).
    static MeshData wedge();
    // A washer lying in the xz plane: markers round an object that must not hide it.
    static MeshData ring(int segments = ROUND_SEGMENTS * 2);
    static MeshData plane(int cells = PLANE_CELLS);
    static MeshData quad();

    // Every triangle gets its own three vertices with the face normal.
    static MeshData flat(const MeshData& smooth);

    // "box", "cube", "cylinder", "cone", "sphere", "capsule", "wedge", "ramp", "ring", "plane",
    // "quad", each also with "_flat"; nullopt for any other name.
    static std::optional<MeshData> by_name(std::string_view name);
    // The round meshes again with half the segments and rings, and the plane with a quarter of
    // the cells, for objects too far away to show the difference; nullopt for meshes with
    // nothing to spare and for unknown names.
    static std::optional<MeshData> coarse_by_name(std::string_view name);
};

}  // namespace eng
