// A named rectangle of an atlas image: what a UI image or icon shows.
#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace eng {

struct Sprite {
    std::string name;
    std::string image;       // the atlas image, as the atlas names it (beside the atlas file)
    glm::vec4 rect{0.0f};    // x, y, width, height in image pixels, origin at the top-left
    glm::vec4 border{0.0f};  // 9-slice insets in pixels: left, bottom, right, top
};

}  // namespace eng
