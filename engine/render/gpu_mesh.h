// A mesh in GL buffers, drawn instanced: per-vertex position, normal and uv from its own
// buffer; per-instance model matrix, normal matrix and colour from a shared instance buffer.
#pragma once

#include <cstdint>

#include "engine/render/bounding_sphere.h"
#include "engine/render/mesh_data.h"

namespace eng {

// What each instance of a batch carries, as the mesh shader reads it.
struct MeshInstance {
    float model[16];
    float normal[9];
    float color[4];
};

class GpuMesh {
public:
    GpuMesh(const MeshData& data, unsigned instance_buffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws count instances already in the instance buffer.
    void draw_instanced(int count) const;

    const BoundingSphere& bounds() const { return bounds_; }
    int triangle_count() const { return index_count_ / 3; }

private:
    unsigned vao_ = 0;
    unsigned vertex_buffer_ = 0;
    unsigned index_buffer_ = 0;
    int index_count_ = 0;
    BoundingSphere bounds_;
};

}  // namespace eng
