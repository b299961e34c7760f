// The SDL event pump as an input source: fingers and the left mouse button as touches, Escape
// and the Android back key as back, window focus and minimise as focus, close as quit.
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

#include <functional>

#include "engine/input/input_source.h"

namespace eng {

class SdlInputSource : public InputSource {
public:
    // Sees every event first (the debug overlay, hot keys).
    using Observer = std::function<void(const SDL_Event&)>;

    explicit SdlInputSource(SDL_Window* window) : window_(window) {}
    void set_observer(Observer observer) { observer_ = std::move(observer); }

    void poll(int64_t frame) override;
    void handle(const SDL_Event& event);

private:
    glm::vec2 window_to_screen(int x, int y) const;
    void handle_window(const SDL_WindowEvent& event);

    SDL_Window* window_;
    Observer observer_;
    bool mouse_down_ = false;
};

}  // namespace eng
