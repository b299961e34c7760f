/*
 * Holds process-wide application state and answers questions about the platform, device and
 * screen. The state sits in one AppState behind app_state(), which the static methods read and
 * write. Backends push focus, quit, screen and URL-opener changes in; the game polls the getters
 * or registers listeners that the notify methods call. Links pass is_openable_url before open_url
 * hands them to the installed opener.
 */
#include "engine/platform/application.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

constexpr int DEFAULT_SCREEN_WIDTH = 720;    // pixels
constexpr int DEFAULT_SCREEN_HEIGHT = 1280;  // pixels
constexpr float DEFAULT_DPI = 160.0f;        // dots per inch

// An entry carries one of the two callbacks and leaves the other empty, which the notify methods
// skip. Both kinds share one id sequence, so remove_listener needs only the id.
struct Listener {
    int id;
    Application::FocusListener on_focus;
    Application::QuitListener on_quit;
};

struct AppState {
    std::filesystem::path data_path = std::filesystem::current_path();
    bool quit_requested = false;
    bool has_focus = true;
    std::vector<Listener> listeners;
    int next_listener_id = 1;
    Application::UrlOpener url_opener;
    int screen_width = DEFAULT_SCREEN_WIDTH;
    int screen_height = DEFAULT_SCREEN_HEIGHT;
    float dpi = DEFAULT_DPI;
    // Empty means the whole screen, computed on request so it follows later set_screen calls.
    std::optional<ScreenRect> safe_area;
    bool multi_touch = true;
};

AppState& app_state() {
    // Built on first use, which is also when the default data path takes the current folder.
    static AppState s;
    return s;
}

std::string trimmed(std::string text) {
    // The unsigned char parameter matters: std::isspace is undefined for negative values other
    // than EOF.
    const auto not_space = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), not_space));
    text.erase(std::find_if(text.rbegin(), text.rend(), not_space).base(), text.end());
    return text;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const std::filesystem::path& Application::persistent_data_path() {
    return app_state().data_path;
}

void Application::set_persistent_data_path(std::filesystem::path path) {
    app_state().data_path = std::move(path);
}

std::string Application::version() {
    return SKIFFRUN_VERSION;
}

std::string Application::platform_name() {
    const std::string_view sdl = SDL_GetPlatform();
    if (sdl == "Android") return "Android";
    if (sdl == "iOS") return "IPhonePlayer";
    if (sdl == "Linux") return "LinuxPlayer";
    if (sdl == "Windows") return "WindowsPlayer";
    if (sdl == "Mac OS X") return "OSXPlayer";
    return "UnknownPlayer";
}

bool Application::is_android() {
    return platform_name() == "Android";
}

bool Application::is_ios() {
    return platform_name() == "IPhonePlayer";
}

std::string Application::device_model() {
    // Linux exposes the machine's product name here; an absent, empty or blank first line ends as
    // "Desktop".
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string model;
    if (in && std::getline(in, model)) model = trimmed(model);
    return model.empty() ? "Desktop" : model;
}

std::string Application::operating_system() {
    utsname info{};
    if (uname(&info) != 0) return SDL_GetPlatform();
    // For example, sysname Linux, release 6.1.0 and machine x86_64 give "Linux 6.1.0 (x86_64)".
    return std::string(info.sysname) + " " + info.release + " (" + info.machine + ")";
}

void Application::quit() {
    app_state().quit_requested = true;
}

bool Application::quit_requested() {
    return app_state().quit_requested;
}

bool Application::is_openable_url(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string scheme = lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (rest.empty()) return false;
    // Spaces and control characters never belong in a link; they hint at an injected command.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and would count as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) return false;
    if (scheme == "http" || scheme == "https" || scheme == "market") {
        return rest.size() > 2 && rest.substr(0, 2) == "//";
    }
    return scheme == "mailto";
}

bool Application::open_url(std::string_view url) {
    if (!is_openable_url(url)) {
        Log::error("Refused to open URL \"{0}\": only http, https, market and mailto links open",
                   excerpt(url));
        return false;
    }
    const std::string text(url);
    // With no opener installed, a valid link still counts as opened, so callers see true.
    if (!app_state().url_opener) {
        Log::info("Open URL (no window): {0}", excerpt(text));
        return true;
    }
    if (!app_state().url_opener(text)) {
        Log::error("Could not open URL {0}", excerpt(text));
        return false;
    }
    return true;
}

void Application::set_url_opener(UrlOpener opener) {
    app_state().url_opener = std::move(opener);
}

int Application::add_focus_listener(FocusListener listener) {
    const int id = app_state().next_listener_id++;
    app_state().listeners.push_back({id, std::move(listener), {}});
    return id;
}

int Application::add_quit_listener(QuitListener listener) {
    const int id = app_state().next_listener_id++;
    app_state().listeners.push_back({id, {}, std::move(listener)});
    return id;
}

void Application::remove_listener(int id) {
    // An unknown id removes nothing.
    std::erase_if(app_state().listeners, [id](const Listener& l) { return l.id == id; });
}

void Application::notify_focus(bool has_focus) {
    if (app_state().has_focus == has_focus) return;
    // Stored before the calls, so a listener that asks has_focus() gets the new value.
    app_state().has_focus = has_focus;
    // Copy: a listener may add or remove listeners.
    const auto listeners = app_state().listeners;
    // Walking the copy means a listener removed during this round is still called once more, and
    // one added waits for the next change.
    for (const auto& l : listeners) {
        if (l.on_focus) l.on_focus(has_focus);
    }
}

void Application::notify_quit() {
    // Copied for the same reason as in notify_focus. There is no repeat check here: each call
    // reaches the quit listeners, and quit_requested stays as it was.
    const auto listeners = app_state().listeners;
    for (const auto& l : listeners) {
        if (l.on_quit) l.on_quit();
    }
}

bool Application::has_focus() {
    return app_state().has_focus;
}

int Application::screen_width() {
    return app_state().screen_width;
}

int Application::screen_height() {
    return app_state().screen_height;
}

float Application::dpi() {
    return app_state().dpi;
}

void Application::set_screen(int width, int height, float dpi) {
    // Width and height stay at least 1, so dividing by them is defined. A dpi of zero or less
    // keeps the previous value.
    app_state().screen_width = std::max(width, 1);
    app_state().screen_height = std::max(height, 1);
    if (dpi > 0.0f) app_state().dpi = dpi;
}

ScreenRect Application::safe_area() {
    if (app_state().safe_area) return *app_state().safe_area;
    return {0.0f, 0.0f, static_cast<float>(app_state().screen_width),
            static_cast<float>(app_state().screen_height)};
}

void Application::set_safe_area(ScreenRect area) {
    app_state().safe_area = area;
}

bool Application::multi_touch_enabled() {
    return app_state().multi_touch;
}

void Application::set_multi_touch_enabled(bool enabled) {
    app_state().multi_touch = enabled;
}

void Application::reset_for_tests() {
    // Saved first because a fresh AppState resets the path to the current folder. The URL opener
    // and safe area are dropped too, and listener ids restart at 1.
    const std::filesystem::path keep = app_state().data_path;
    app_state() = AppState{};
    app_state().data_path = keep;
}

}  // namespace eng
