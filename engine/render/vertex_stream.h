// A vertex buffer refilled every frame (particles, UI, 3D text, debug lines) with its layout.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class VertexStream {
public:
    struct Attribute {
        int size;  // floats
        size_t offset;
    };

    VertexStream(size_t stride, std::vector<Attribute> attributes);
    ~VertexStream();
    VertexStream(const VertexStream&) = delete;
    VertexStream& operator=(const VertexStream&) = delete;

    // Replaces the contents and leaves the stream bound for drawing.
    void upload(const void* data, size_t bytes);
    void bind() const;

private:
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace eng
