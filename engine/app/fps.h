// The frame-rate counter: a smoothed frames-per-second figure ("60fps") in yellow on a box
// across the top-left corner, drawn in the immediate-mode GUI pass. The window backend adds it
// when the `fps` setting is 1; without an ImGui frame (headless) it only keeps count.
#pragma once

#include <string>

#include "engine/scene/component_of.h"

namespace eng {

class FPS : public ComponentOf<FPS> {
public:
    static constexpr float SMOOTHING = 0.1f;          // share of each new frame time
    static constexpr float BOX_WIDTH_DIVISOR = 2.5f;  // box width = screen width / this
    static constexpr int HEIGHT_PERCENT = 2;          // box and font height, % of screen
    static constexpr float TEXT_COLOUR[4] = {1.0f, 0.92156863f, 0.015686275f, 1.0f};

    void awake() override { show_debug_ui_ = true; }
    void update() override;
    void on_gui() override;

    // Folds one frame time (seconds) into the smoothed one.
    void sample(float frame_seconds);
    // "60fps": 1 / the smoothed frame time, rounded; "0fps" before any frame.
    std::string label() const;
    bool showing() const { return show_debug_ui_; }
    void set_showing(bool show) { show_debug_ui_ = show; }

private:
    float delta_time_ = 0.0f;  // smoothed frame time, seconds
    bool show_debug_ui_ = false;
};

}  // namespace eng
