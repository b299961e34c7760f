// One finger on the screen as the game reads it during a frame.
#pragma once

#include <glm/vec2.hpp>

namespace eng {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
    int finger_id = 0;               // lowest free number when the finger went down
    glm::vec2 position{0.0f};        // screen pixels, origin bottom-left, y up
    glm::vec2 delta_position{0.0f};  // screen pixels moved since the previous frame
    TouchPhase phase = TouchPhase::kBegan;
};

}  // namespace eng
