// A resizable portrait SDL2 window with an OpenGL 3.3 core context, paced to 50 frames per
// second. The renderer draws the scene into the letterboxed game area; then the Dear ImGui
// overlay and any requested screenshots. Developer aids are off unless asked for: F2 (or
// --set debug_colliders=1) shows collider wires; F1 (or --set overlay=1) the frame and draw-call
// box; --set fps=1 the frame-rate counter; --set frame_stats=FILE logs each frame's cost.
// --set view_ids=1 draws the view check's flat part colours (id_colours.h).
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/app/backend.h"
#include "engine/app/command_line.h"
#include "engine/app/fps.h"
#include "engine/app/frame_rate_overlay.h"
#include "engine/app/frame_stats_log.h"
#include "engine/input/sdl_input_source.h"
#include "engine/render/renderer.h"
#include "engine/scene/ref.h"

namespace eng {

class WindowBackend : public Backend {
public:
    static constexpr double TARGET_FRAME_SECONDS = 0.02;  // seconds per frame (50 fps)
    static constexpr double MAX_FRAME_SECONDS = 0.25;     // longer stalls count as this much
    static constexpr float DESKTOP_HEIGHT_SHARE = 0.85f;  // of the usable display height
    static constexpr int MAX_WINDOW_SIDE = 4096;          // pixels, the largest window side

    WindowBackend(std::optional<CommandLine::WindowSize> size,
                  std::vector<CommandLine::Screenshot> screenshots);
    ~WindowBackend() override;

    bool open(std::string* error) override;
    void begin_frame(int64_t frame) override;
    void end_frame(int64_t frame) override;
    double frame_seconds() override { return frame_seconds_; }
    void close() override;

    // The scene renderer, or nullptr when its shaders did not build (the sky colour then shows).
    Renderer* renderer() const { return renderer_.get(); }

private:
    CommandLine::WindowSize initial_size() const;
    static CommandLine::WindowSize fit_requested(CommandLine::WindowSize wanted,
                                                 CommandLine::WindowSize room);
    void update_screen();
    void draw_background() const;
    void draw_scene();
    void on_key(const SDL_Event& e);
    void add_fps_counter();
    void take_screenshots(int64_t frame);
    void after_present(int64_t frame);
    void pace();

    std::optional<CommandLine::WindowSize> requested_size_;
    std::vector<CommandLine::Screenshot> screenshots_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool imgui_ready_ = false;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlInputSource> input_;
    FrameRateOverlay overlay_;
    Ref<FPS> fps_;
    FrameStatsLog frame_stats_;
    bool presented_ = false;
    std::vector<int> hook_ids_;
    int64_t frame_ = 0;
    uint64_t last_frame_ticks_ = 0;
    double frame_seconds_ = TARGET_FRAME_SECONDS;
};

}  // namespace eng
