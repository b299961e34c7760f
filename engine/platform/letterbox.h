// The one place that fits the 720x1280 reference layout into a screen: uniform scale, centred,
// bars on the two sides that do not fit. Drawing and input mapping both use it.
#pragma once

#include <glm/vec2.hpp>

namespace eng {

class Letterbox {
public:
    static constexpr float REFERENCE_WIDTH = 720.0f;    // reference pixels
    static constexpr float REFERENCE_HEIGHT = 1280.0f;  // reference pixels

    Letterbox(int screen_width, int screen_height);
    static Letterbox for_current_screen();

    // Screen pixels per reference pixel.
    float scale() const { return scale_; }
    // The game area in screen pixels, fractional; the bars are even, so the origin is the same
    // counted from the top or the bottom.
    glm::vec2 origin() const { return origin_; }
    glm::vec2 size() const { return size_; }

    // Both spaces have their origin at the bottom-left corner and y pointing up (the game's
    // convention; the same sums serve top-down spaces, as the bars are even).
    glm::vec2 screen_to_reference(glm::vec2 screen) const;
    glm::vec2 reference_to_screen(glm::vec2 reference) const;
    bool contains_screen_point(glm::vec2 screen) const;

    // The game area as a GL viewport (whole pixels, origin bottom-left).
    struct Viewport {
        int x, y, width, height;
    };
    Viewport gl_viewport() const;

private:
    int screen_width_;
    int screen_height_;
    float scale_;
    glm::vec2 origin_;
    glm::vec2 size_;
};

}  // namespace eng
