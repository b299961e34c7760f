/*
 * Converts two opposite corners of the platform's safe area to canvas coordinates and builds a box
 * from them.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace eng {

UiRect SafeArea::reference_rect() {
    const ScreenRect s = Application::safe_area();
    const glm::vec2 low = Canvas::screen_to_canvas({s.x, s.y});
    const glm::vec2 high = Canvas::screen_to_canvas({s.x + s.width, s.y + s.height});
    // Edges are clamped before the size is taken: a left edge at -30 becomes 0, and the width
    // loses those 30 units.
    const float left = std::clamp(low.x, 0.0f, RectTransform::REFERENCE_WIDTH);
    const float right = std::clamp(high.x, 0.0f, RectTransform::REFERENCE_WIDTH);
    const float bottom = std::clamp(low.y, 0.0f, RectTransform::REFERENCE_HEIGHT);
    const float top = std::clamp(high.y, 0.0f, RectTransform::REFERENCE_HEIGHT);
    return {left, bottom, right - left, top - bottom};
}

}  // namespace eng
