// The application as the game sees it: folders, identity, device facts, quit and focus.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// A rectangle in screen pixels, origin at the bottom-left corner, y up.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Application {
public:
    using FocusListener = std::function<void(bool has_focus)>;
    using QuitListener = std::function<void()>;
    using UrlOpener = std::function<bool(const std::string& url)>;

    // App-private folder for save files and preferences (--data-dir, else SDL's pref path).
    static const std::filesystem::path& persistent_data_path();
    static void set_persistent_data_path(std::filesystem::path path);

    static std::string version();

    // "Android", "IPhonePlayer", "LinuxPlayer", "WindowsPlayer", "OSXPlayer" or "UnknownPlayer".
    static std::string platform_name();
    static bool is_android();
    static bool is_ios();
    // Hardware model ("Desktop" when the system does not say) and the system with its version.
    static std::string device_model();
    static std::string operating_system();

    // Ends the run after the current frame.
    static void quit();
    static bool quit_requested();

    // Opens http, https, market and mailto links; anything else is refused with an error line.
    static bool open_url(std::string_view url);
    static bool is_openable_url(std::string_view url);
    // The window backend installs the real opener; without one, opening only logs.
    static void set_url_opener(UrlOpener opener);

    static int add_focus_listener(FocusListener listener);
    static int add_quit_listener(QuitListener listener);
    static void remove_listener(int id);
    // Called by the backends; focus listeners hear only real changes.
    static void notify_focus(bool has_focus);
    static void notify_quit();
    static bool has_focus();

    // Screen facts, set by the backend that owns the screen.
    static int screen_width();
    static int screen_height();
    static float dpi();
    static void set_screen(int width, int height, float dpi);
    // Area free of notches and rounded corners, in screen pixels with y up from the bottom edge
    // (as phone layouts quote it); the whole screen unless a backend narrows it.
    static ScreenRect safe_area();
    static void set_safe_area(ScreenRect area);

    // When off, only the first finger down counts as a touch.
    static bool multi_touch_enabled();
    static void set_multi_touch_enabled(bool enabled);

    // Back to start-up state: no listeners, focus on, no quit, default screen.
    static void reset_for_tests();
};

}  // namespace eng
