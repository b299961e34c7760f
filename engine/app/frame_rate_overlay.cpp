/*
 * Draws a small ImGui text box from the figures it is handed and keeps nothing but its own
 * visibility.
 */
#include "engine/app/frame_rate_overlay.h"

#include <imgui.h>

namespace eng {

void FrameRateOverlay::draw(int64_t frame, const RenderStats* stats, float top) const {
    if (!visible_) return;
    constexpr float MARGIN = 8.0f;  // pixels from the corner
    ImGui::SetNextWindowPos(ImVec2(MARGIN, top + MARGIN), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    // NoInputs lets clicks pass through to what lies behind the box.
    constexpr ImGuiWindowFlags FLAGS =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
        ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("frame rate", nullptr, FLAGS)) {
        ImGui::Text("frame %lld", static_cast<long long>(frame));
        // ImGui's own running average, separate from the figure the FPS component smooths.
        ImGui::Text("%.1f fps", static_cast<double>(ImGui::GetIO().Framerate));
        if (stats) {
            ImGui::Text("%d draw calls", stats->draw_calls);
            ImGui::Text("%d triangles", stats->triangles);
            ImGui::Text("%d meshes culled", stats->culled_instances);
        }
    }
    // ImGui wants End() after each Begin(), even one that returned false.
    ImGui::End();
}

}  // namespace eng
