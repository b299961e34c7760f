/*
 * Hands SDL events built in memory to eng::SdlInputSource::handle() and checks what arrives in
 * eng::Input and eng::Application. Keys and fingers are read after begin_frame(), while window
 * events change focus and quit state at once. The builders start from a zeroed event and fill in
 * just the fields these tests rely on.
 */
#include "engine/input/sdl_input_source.h"

#include <gtest/gtest.h>

#include "input_fixture.h"

namespace {

using eng::Application;
using eng::Input;

// Real SDL event records, handed straight to the source: no window needed for these.
class SdlInputSourceTest : public InputFixture {
protected:
    // SDL reports a held key as further key-down events with a nonzero repeat, so that field
    // separates a press from its repeats.
    static SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    // SDL gives x and y as fractions from 0 to 1, not as pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // The device is the same for all fingers here, so fingerId tells them apart.
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // There is no window to ask for a size; the expected positions follow from the fixture's
    // 1080x1920 screen.
    eng::SdlInputSource source_{nullptr};
};

TEST_F(SdlInputSourceTest, EscapeAndAndroidBackAreBackButNotTheirRepeats) {
    const struct {
        SDL_Keycode sym;
        Uint8 repeat;
        bool back;
    } cases[] = {{SDLK_ESCAPE, 0, true},
                 {SDLK_AC_BACK, 0, true},
                 {SDLK_ESCAPE, 1, false},
                 {SDLK_SPACE, 0, false}};
    for (const auto& c : cases) {
        source_.handle(key(c.sym, c.repeat));
        // A back press lasts one frame, so this step also clears the one from the previous case.
        Input::begin_frame();
        EXPECT_EQ(Input::back_pressed(), c.back)
            << SDL_GetKeyName(c.sym) << " repeat " << int(c.repeat);
    }
}

// SDL counts finger y down from the top of the glass; the game counts screen y up.
TEST_F(SdlInputSourceTest, FingersBecomeTouchesInScreenPixelsWithYUp) {
    source_.handle(finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f));
    source_.handle(finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f));
    Input::begin_frame();
    ASSERT_EQ(Input::touch_count(), 2);
    // x is 0.5 * 1080 = 540 and y is (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(Input::get_touch(0).position, glm::vec2(540.0f, 1440.0f));
    source_.handle(finger(SDL_FINGERMOTION, 11, 0.5f, 0.5f));
    source_.handle(finger(SDL_FINGERUP, 12, 0.1f, 0.1f));
    Input::begin_frame();
    EXPECT_EQ(Input::get_touch(0).phase, eng::TouchPhase::kMoved);
    // The new y is (1 - 0.5) * 1920 = 960, and 960 - 1440 = -480.
    EXPECT_EQ(Input::get_touch(0).delta_position, glm::vec2(0.0f, -480.0f));  // moved down
    EXPECT_EQ(Input::get_touch(1).phase, eng::TouchPhase::kEnded);
}

TEST_F(SdlInputSourceTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL puts this id on mouse events it makes from touches. The finger event already gives a
    // touch, so counting both would double it.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    source_.handle(e);
    Input::begin_frame();
    EXPECT_EQ(Input::touch_count(), 0);
}

TEST_F(SdlInputSourceTest, WindowEventsReachFocusAndQuit) {
    std::vector<bool> focus;
    Application::add_focus_listener([&](bool f) { focus.push_back(f); });
    source_.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    source_.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    source_.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    source_.handle(window(SDL_WINDOWEVENT_RESTORED));
    // Minimizing and restoring are passed on as losing and gaining focus.
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(Application::quit_requested());
    source_.handle(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(Application::quit_requested());
}

}  // namespace
