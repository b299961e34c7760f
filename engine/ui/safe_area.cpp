#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace eng {

ScreenRect SafeArea::pixels_from_bottom() {
    ScreenRect r = Application::safe_area();
    r.y = static_cast<float>(Application::screen_height()) - (r.y + r.height);
    return r;
}

UiRect SafeArea::reference_rect() {
    const ScreenRect s = Application::safe_area();
    // Top-left and bottom-right corners of the screen rectangle.
    const glm::vec2 a = Canvas::screen_to_canvas({s.x, s.y});
    const glm::vec2 b = Canvas::screen_to_canvas({s.x + s.width, s.y + s.height});
    const float left = std::clamp(std::min(a.x, b.x), 0.0f, RectTransform::REFERENCE_WIDTH);
    const float right = std::clamp(std::max(a.x, b.x), 0.0f, RectTransform::REFERENCE_WIDTH);
    const float bottom = std::clamp(std::min(a.y, b.y), 0.0f, RectTransform::REFERENCE_HEIGHT);
    const float top = std::clamp(std::max(a.y, b.y), 0.0f, RectTransform::REFERENCE_HEIGHT);
    return {left, bottom, right - left, top - bottom};
}

}  // namespace eng
