/*
 * Draws the reciprocal of a smoothed frame time as text. While the counter is showing, update()
 * feeds sample(), and on_gui() later draws what label() makes of the result.
 */
#include "engine/app/fps.h"

#include <fmt/format.h>
#include <imgui.h>

#include <cmath>

#include "engine/time/time.h"

namespace eng {

void FPS::update() {
    if (show_debug_ui_) sample(Time::unscaled_delta_time());
}

void FPS::sample(float frame_seconds) {
    // The average starts at 0 and climbs: a first frame of 0.02 s gives 0.002, which label() shows
    // as 500fps, and later frames bring it down towards 50.
    delta_time_ += (frame_seconds - delta_time_) * SMOOTHING;
}

std::string FPS::label() const {
    const float rate = delta_time_ > 0.0f ? std::round(1.0f / delta_time_) : 0.0f;
    return fmt::format("{0:.0f}fps", rate);
}

void FPS::on_gui() {
    if (!show_debug_ui_ || !ImGui::GetCurrentContext()) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // Whole pixels, rounded down: a height of 1080 gives 21, and one below 50 gives 0, which draws
    // nothing.
    const int h = (static_cast<int>(screen.y) * HEIGHT_PERCENT) / 100;
    if (h <= 0) return;
    const ImVec2 corner(0.0f, 0.0f);
    const ImVec2 size(screen.x / BOX_WIDTH_DIVISOR, static_cast<float>(h));
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    // The empty box behind the label, as a GUI box: translucent dark grey.
    draw->AddRectFilled(corner, ImVec2(size.x, size.y), IM_COL32(25, 25, 25, 160));
    const std::string text = label();
    draw->AddText(ImGui::GetFont(), static_cast<float>(h), corner,
                  ImGui::ColorConvertFloat4ToU32(
                      ImVec4(TEXT_COLOUR[0], TEXT_COLOUR[1], TEXT_COLOUR[2], TEXT_COLOUR[3])),
                  text.c_str());
}

}  // namespace eng
