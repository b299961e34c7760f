// Where UI images find their sprites: a name gives a region of a texture image. The renderer
// only sees this interface, so an atlas document can replace loose image files later.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top-down
};

struct SpriteFrame {
    int image = 0;                         // handle for image()
    glm::vec4 uv{0.0f, 1.0f, 1.0f, 0.0f};  // left u, bottom v, right u, top v (rows top-down)
    glm::vec2 size{0.0f};                  // pixels
    glm::vec4 border{0.0f};                // 9-slice: left, bottom, right, top, pixels
};

class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    // nullopt when there is no such sprite (the caller warns once per name).
    virtual std::optional<SpriteFrame> find(const std::string& name) = 0;
    // The whole of an image made at run time; nullopt when the source takes none.
    virtual std::optional<SpriteFrame> adopt(const std::shared_ptr<const SpriteImage>& /*img*/) {
        return std::nullopt;
    }
    virtual const SpriteImage* image(int handle) const = 0;
    // The caller has its own copy now (a GL texture): the pixels may go, the size stays.
    virtual void release_pixels(int /*handle*/) {}
};

}  // namespace eng
