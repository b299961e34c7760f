/*
 * Owns one vertex array and one buffer. The constructor records the layout once, upload refills
 * the buffer, and bind selects the array for drawing. A current GL context is needed from
 * construction to destruction.
 */
#include "engine/render/vertex_stream.h"

#include <epoxy/gl.h>

namespace eng {

VertexStream::VertexStream(size_t stride, std::vector<Attribute> attributes) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (size_t i = 0; i < attributes.size(); ++i) {
        // An attribute's place in the list is its shader location, so the order must match the
        // vertex shader.
        const auto index = static_cast<GLuint>(i);
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, attributes[i].size, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);
}

VertexStream::~VertexStream() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void VertexStream::upload(const void* data, size_t bytes) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store when it grows; otherwise overwrite in place.
    if (bytes > capacity_) {
        // Doubling leaves room for growth, so slightly larger frames don't reallocate each time.
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void VertexStream::bind() const {
    glBindVertexArray(vao_);
}

}  // namespace eng
