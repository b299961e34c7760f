// Debug overlay (Dear ImGui): frame counter, frame rate and the renderer's draw calls,
// triangles and culled meshes in the top-left corner. Off until --set overlay=1 or F1.
#pragma once

#include <cstdint>

#include "engine/render/render_stats.h"

namespace eng {

class FrameRateOverlay {
public:
    bool visible() const { return visible_; }
    void toggle() { visible_ = !visible_; }
    // Inside an ImGui frame; stats of the frame's drawing when there is a renderer. top: pixels
    // kept free above the box.
    void draw(int64_t frame, const RenderStats* stats = nullptr, float top = 0.0f) const;

private:
    bool visible_ = false;
};

}  // namespace eng
