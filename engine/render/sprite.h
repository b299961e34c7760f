// A named rectangle of an atlas image: what a UI image or icon shows.
#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace eng {

struct Sprite {
    std::string name;
    std::string image;     // resource path of the atlas image
    glm::vec4 rect{0.0f};  // x, y, width, height in image pixels, origin at the top-left
};

}  // namespace eng
