// The browser: an SDL2 window on the page's canvas with a WebGL 2 context, sized to the page at
// the device pixel ratio; the browser's animation frames drive the loop, so nothing here waits.
// Frames last the real time between animation frames, or a fixed 1/50 s with --set fixed=1 (as
// headless runs do). Touch and mouse come through SDL; the back key is Escape or the browser's
// back button; the data folder is copied to IndexedDB after each save.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/app/backend.h"
#include "engine/app/frame_rate_overlay.h"
#include "engine/input/sdl_input_source.h"
#include "engine/platform/web_storage.h"
#include "engine/render/renderer.h"

namespace eng {

class WebBackend : public Backend {
public:
    static constexpr double FIXED_FRAME_SECONDS = 0.02;  // with fixed=1, as headless runs
    static constexpr double MAX_FRAME_SECONDS = 0.25;    // longer stalls (a hidden tab) count so
    static constexpr float CSS_DPI = 96.0f;              // dots per inch of one CSS pixel

    WebBackend() = default;
    ~WebBackend() override;

    bool open(std::string* error) override;
    void begin_frame(int64_t frame) override;
    void end_frame(int64_t frame) override;
    double frame_seconds() override { return frame_seconds_; }
    void close() override;

private:
    void fit_canvas();
    void update_safe_area();
    void measure_frame_time();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool imgui_ready_ = false;
    bool fixed_frames_ = false;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlInputSource> input_;
    FrameRateOverlay overlay_;
    WebStorage storage_;
    std::vector<int> hook_ids_;
    int64_t frame_ = 0;
    bool presented_ = false;
    bool safe_area_read_ = false;
    double page_ms_ = 0.0;  // this frame's backend time: input, canvas, drawing
    double last_frame_ms_ = 0.0;
    double frame_seconds_ = FIXED_FRAME_SECONDS;
};

}  // namespace eng
