// Debug overlay (Dear ImGui): frame counter and frame rate in the top-left corner. F1 toggles it.
#pragma once

#include <cstdint>

namespace eng {

class FrameRateOverlay {
public:
    bool visible() const { return visible_; }
    void toggle() { visible_ = !visible_; }
    // Inside an ImGui frame.
    void draw(int64_t frame) const;

private:
    bool visible_ = true;
};

}  // namespace eng
