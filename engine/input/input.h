// Touches, the back key and scripted widget clicks, as of the current frame.
//
// Input sources (the SDL event pump, the scripted track) report raw pointer events at any time;
// begin_frame() turns them into this frame's touches: a touch that goes down reports kBegan,
// then kMoved or kStationary on later frames, and kEnded (or kCanceled) for one frame before it
// disappears. A finger that goes down and up between two frames still reports kBegan, then
// kEnded on the next frame. With multi touch off only the first finger down counts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/touch.h"

namespace eng {

class Input {
public:
    // Raw events from the sources; source_id is any number that is stable for one finger.
    static void pointer_down(int64_t source_id, glm::vec2 screen_position);
    static void pointer_move(int64_t source_id, glm::vec2 screen_position);
    static void pointer_up(int64_t source_id, glm::vec2 screen_position);
    static void pointer_cancel(int64_t source_id);
    static void press_back();
    // Hears why a widget click did nothing (no such widget, not interactable, no UI running).
    using ClickMissed = std::function<void(const std::string& why)>;
    struct Click {
        std::string widget_path;
        ClickMissed missed;  // may be empty
    };
    static void push_click(std::string widget_path, ClickMissed missed = {});

    // Called once per frame by the backend, before the frame runs.
    static void begin_frame();

    static int touch_count();
    // Touches in the order their fingers went down; an index outside yields a default touch.
    static Touch get_touch(int index);
    static const std::vector<Touch>& touches();
    // The back key (Escape, Android back) was pressed since the previous frame.
    static bool back_pressed();
    // Widget clicks (the scripted track's, the built-in player's) of this frame; each is handed
    // out once. A click nobody took by the next frame is told it missed.
    static std::vector<Click> take_clicks_for_frame();

    // Mapping through the letterbox of the current screen (see Letterbox). Screen pixels and
    // the 720x1280 reference layout both have their origin bottom-left and y up.
    static glm::vec2 screen_to_reference(glm::vec2 screen);
    static glm::vec2 reference_to_screen(glm::vec2 reference);

    // Everything a source reports, as it reports it, for recording a session.
    struct Report {
        enum class Kind { kDown, kMove, kUp, kCancel, kBack, kClick } kind;
        int64_t source_id = 0;
        glm::vec2 screen_position{0.0f};
        std::string widget_path;
    };
    // Empty: nobody listens.
    static void set_listener(std::function<void(const Report&)> listener);

    static void reset_for_tests();
};

}  // namespace eng
