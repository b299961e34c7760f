/*
 * Uploads a mesh once into static buffers and records in a vertex array how attributes 0 to 10
 * read them. Attributes 0 to 2 come from the mesh's own vertices, 3 to 10 from the shared instance
 * buffer, which must be filled before draw_instanced and is not deleted here. Construction,
 * drawing and destruction need the GL context current.
 */
#include "engine/render/gpu_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace eng {
namespace {

// With a buffer bound, GL takes the pointer argument as a byte offset into it.
const void* offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data, unsigned instance_buffer)
    : index_count_(static_cast<int>(data.indices.size())), bounds_(BoundingSphere::of(data)) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertex_buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          offset(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &index_buffer_);
    // The vertex array stores this binding, so vao_ must be bound at this point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    // Each glVertexAttribPointer keeps the buffer bound at its call, so attributes 0 to 2 stay on
    // vertex_buffer_.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
    constexpr GLsizei STRIDE = sizeof(MeshInstance);
    // A 4 by 4 matrix attribute fills four locations, one per column: column 2 is location 5, at
    // byte 32 of model. Divisor 1 steps it once per instance.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, STRIDE,
                              offset(offsetof(MeshInstance, model) + i * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + i, 1);
    }
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(7 + i);
        glVertexAttribPointer(7 + i, 3, GL_FLOAT, GL_FALSE, STRIDE,
                              offset(offsetof(MeshInstance, normal) + i * 3 * sizeof(float)));
        glVertexAttribDivisor(7 + i, 1);
    }
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, STRIDE, offset(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(10, 1);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &index_buffer_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw_instanced(int count) const {
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace eng
