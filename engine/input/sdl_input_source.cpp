#include "engine/input/sdl_input_source.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/application.h"

namespace eng {
namespace {

// The mouse is one more finger; SDL finger ids are mixed with the device id below it.
constexpr int64_t MOUSE_SOURCE_ID = -1;

int64_t finger_source_id(const SDL_TouchFingerEvent& e) {
    return static_cast<int64_t>((static_cast<uint64_t>(e.touchId) << 32) ^
                                static_cast<uint64_t>(e.fingerId)) &
           INT64_MAX;
}

// SDL counts y down from the top; the game's screen y counts up from the bottom.
glm::vec2 finger_to_screen(const SDL_TouchFingerEvent& e) {
    return {e.x * static_cast<float>(Application::screen_width()),
            (1.0f - e.y) * static_cast<float>(Application::screen_height())};
}

}  // namespace

void SdlInputSource::poll(int64_t /*frame*/) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

// Screen pixels are drawable pixels, which differ from window units on high-density displays;
// SDL's window y points down, the game's screen y up.
glm::vec2 SdlInputSource::window_to_screen(int x, int y) const {
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    ww = std::max(ww, 1);
    wh = std::max(wh, 1);
    const float sx = static_cast<float>(Application::screen_width()) / static_cast<float>(ww);
    const float sy = static_cast<float>(Application::screen_height()) / static_cast<float>(wh);
    return {static_cast<float>(x) * sx, static_cast<float>(wh - y) * sy};
}

void SdlInputSource::handle(const SDL_Event& event) {
    if (observer_) observer_(event);
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::notify_focus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::notify_focus(true);
            break;
        case SDL_WINDOWEVENT:
            handle_window(event.window);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                Input::press_back();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events already count.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            mouse_down_ = true;
            Input::pointer_down(MOUSE_SOURCE_ID, window_to_screen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
            Input::pointer_move(MOUSE_SOURCE_ID, window_to_screen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouse_down_) {
                break;
            }
            mouse_down_ = false;
            Input::pointer_up(MOUSE_SOURCE_ID, window_to_screen(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
            Input::pointer_down(finger_source_id(event.tfinger), finger_to_screen(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            Input::pointer_move(finger_source_id(event.tfinger), finger_to_screen(event.tfinger));
            break;
        case SDL_FINGERUP:
            Input::pointer_up(finger_source_id(event.tfinger), finger_to_screen(event.tfinger));
            break;
        default:
            break;
    }
}

void SdlInputSource::handle_window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            Application::notify_focus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // A touch held while the window goes away will never be lifted.
            if (mouse_down_) {
                mouse_down_ = false;
                Input::pointer_cancel(MOUSE_SOURCE_ID);
            }
            Application::notify_focus(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Application::quit();
            break;
        default:
            break;
    }
}

}  // namespace eng
