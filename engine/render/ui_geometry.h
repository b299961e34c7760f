// The shapes of UI images in their own box (reference pixels, y up): plain, 9-sliced and
// filled along x, along y or radially, as triangles with texture coordinates. Also maps the
// 720x1280 reference layout (y up) to screen pixels (y down) through the letterbox.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/letterbox.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {

struct UiPoint {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
};

class UiGeometry {
public:
    // Reference pixels (origin bottom-left, y up) to screen pixels (origin top-left, y down).
    static glm::vec2 reference_to_screen(const Letterbox& letterbox, glm::vec2 reference);

    // Triangles (three points each) covering the image's box; uv is the sprite's region
    // (left u, bottom v, right u, top v).
    static std::vector<UiPoint> plain(const UiRect& box, const glm::vec4& uv);
    // Corners keep their size in pixels (left, bottom, right, top); borders wider than the box
    // shrink in proportion. sprite_size in pixels.
    static std::vector<UiPoint> sliced(const UiRect& box, const glm::vec4& uv,
                                       const glm::vec4& border, glm::vec2 sprite_size);
    // Horizontal and vertical fills cut the box (and its uvs) from the fill origin.
    static std::vector<UiPoint> linear_fill(const UiRect& box, const glm::vec4& uv,
                                            Image::FillMethod method, Image::FillOrigin origin,
                                            float amount);
    // A sweep round the centre starting at the middle of the origin edge.
    static std::vector<UiPoint> radial_fill(const UiRect& box, const glm::vec4& uv,
                                            Image::FillOrigin origin, bool clockwise, float amount);
};

}  // namespace eng
