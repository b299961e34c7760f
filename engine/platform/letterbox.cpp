/*
 * Derives the scale, size and origin of the centred game area from a screen size, once, in the
 * constructor. The conversions, the hit test and the viewport all use these values. A changed
 * screen size therefore needs a new object.
 */
#include "engine/platform/letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/application.h"

namespace eng {

// Sizes below 1 become 1, which keeps scale_ above zero for the division in screen_to_reference.
Letterbox::Letterbox(int screen_width, int screen_height)
    : screen_width_(std::max(screen_width, 1)), screen_height_(std::max(screen_height, 1)) {
    const auto w = static_cast<float>(screen_width_);
    const auto h = static_cast<float>(screen_height_);
    // The smaller ratio lets both sides fit: 1080x2400 gives min(1.5, 1.875) = 1.5, an area of
    // 1080x1920 and an origin of (0, 240).
    scale_ = std::min(w / REFERENCE_WIDTH, h / REFERENCE_HEIGHT);
    size_ = {REFERENCE_WIDTH * scale_, REFERENCE_HEIGHT * scale_};
    origin_ = {(w - size_.x) * 0.5f, (h - size_.y) * 0.5f};
}

Letterbox Letterbox::for_current_screen() {
    return Letterbox(Application::screen_width(), Application::screen_height());
}

glm::vec2 Letterbox::screen_to_reference(glm::vec2 screen) const {
    return (screen - origin_) / scale_;
}

glm::vec2 Letterbox::reference_to_screen(glm::vec2 reference) const {
    return origin_ + reference * scale_;
}

bool Letterbox::contains_screen_point(glm::vec2 screen) const {
    return screen.x >= origin_.x && screen.y >= origin_.y && screen.x < origin_.x + size_.x &&
           screen.y < origin_.y + size_.y;
}

Letterbox::Viewport Letterbox::gl_viewport() const {
    const int x = static_cast<int>(std::lround(origin_.x));
    const int top = static_cast<int>(std::lround(origin_.y));
    // Both edges are rounded and then subtracted, so the far edge lands on its own nearest pixel.
    const int width = static_cast<int>(std::lround(origin_.x + size_.x)) - x;
    const int height = static_cast<int>(std::lround(origin_.y + size_.y)) - top;
    return {x, screen_height_ - (top + height), width, height};
}

}  // namespace eng
