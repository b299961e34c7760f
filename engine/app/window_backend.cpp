/*
 * Runs the game in a desktop window with SDL2, an OpenGL 3.3 core context and ImGui. open() picks
 * a window size, creates the context and builds the GUI, renderer and input on top of it, then
 * registers the hooks that draw. Those hooks have to run between begin_frame(), which polls input
 * and starts the ImGui frame, and end_frame(), which renders the GUI, takes due screenshots, swaps
 * and waits out the rest of the frame. close() releases things in nearly the reverse order and
 * reports the screenshots never reached.
 */
#include "engine/app/window_backend.h"

#include "engine/audio/audio.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/app/frame.h"
#include "engine/app/screenshot.h"
#include "engine/platform/application.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/log.h"
#include "engine/platform/run_faults.h"
#include "engine/platform/settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace eng {
namespace {

constexpr float BAR_COLOUR[3] = {0.04f, 0.05f, 0.08f};  // letterbox bars, near black
constexpr float SKY_COLOUR[3] = {0.45f, 0.72f, 0.92f};  // game area until the scene draws
constexpr float FALLBACK_DPI = 96.0f;                   // dots per inch

bool window_fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
}

// SDL quietly falls back to drivers that show nothing; only an explicit choice allows them.
bool has_real_display() {
    // Call this only after SDL_Init() has succeeded: before that the driver name is null, which a
    // string_view cannot be made from.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=offscreen set, the offscreen driver is accepted; reached by fallback,
    // the same driver is refused below.
    if (chosen && *chosen) return true;
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

}  // namespace

WindowBackend::WindowBackend(std::optional<CommandLine::WindowSize> size,
                             std::vector<CommandLine::Screenshot> screenshots)
    : requested_size_(size), screenshots_(std::move(screenshots)) {}

WindowBackend::~WindowBackend() {
    close();
}

// A requested size wins, shrunk if need be. Otherwise the window takes a share of the display's
// usable height, or half the reference size when the display is unknown.
CommandLine::WindowSize WindowBackend::initial_size() const {
    SDL_Rect usable{0, 0, 0, 0};
    // An empty area counts as unknown, as it would lead to a window of no size.
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (requested_size_) {
        return fit_requested(*requested_size_,
                             known ? CommandLine::WindowSize{usable.w, usable.h}
                                   : CommandLine::WindowSize{MAX_WINDOW_SIDE, MAX_WINDOW_SIDE});
    }
    if (!known) {
        return {static_cast<int>(Letterbox::REFERENCE_WIDTH / 2),
                static_cast<int>(Letterbox::REFERENCE_HEIGHT / 2)};
    }
    const int height = static_cast<int>(std::lround(usable.h * DESKTOP_HEIGHT_SHARE));
    // The width follows from the height, so the window opens in the reference shape and needs next
    // to no letterbox bars.
    const int width = static_cast<int>(
        std::lround(height * Letterbox::REFERENCE_WIDTH / Letterbox::REFERENCE_HEIGHT));
    return {width, height};
}

// A window larger than the display (or, display unknown, than MAX_WINDOW_SIDE) only costs
// memory: it shrinks to fit, keeping its shape.
CommandLine::WindowSize WindowBackend::fit_requested(CommandLine::WindowSize wanted,
                                                     CommandLine::WindowSize room) {
    // The limit holds for a known display too, however large it is.
    room.width = std::min(room.width, MAX_WINDOW_SIDE);
    room.height = std::min(room.height, MAX_WINDOW_SIDE);
    if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
    // The tighter side decides for both: 4000x1000 in a room of 2000x1500 gives min(0.5, 1.5) =
    // 0.5, so 2000x500.
    const double scale = std::min(static_cast<double>(room.width) / wanted.width,
                                  static_cast<double>(room.height) / wanted.height);
    // Rounding down keeps the result inside the room. A very thin window could reach 0 that way,
    // so each side is at least 1: 10000x1 in a room 2000 wide becomes 2000x1.
    const CommandLine::WindowSize fitted{
        std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
        std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
    Log::warning("Window {0}x{1} does not fit the display ({2}x{3}); opening {4}x{5}", wanted.width,
                 wanted.height, room.width, room.height, fitted.width, fitted.height);
    return fitted;
}

// False, with the reason in *error, when there is no display, window or context. A missing
// renderer, vsync or stats file does not stop the run.
bool WindowBackend::open(std::string* error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return window_fail(error, "cannot start video (no display? --headless runs without one)");
    }
    if (!has_real_display()) {
        if (error) {
            *error = std::string("no display (SDL fell back to its ") +
                     SDL_GetCurrentVideoDriver() +
                     " driver); set DISPLAY, or run --headless; SDL_VIDEODRIVER=offscreen "
                     "forces a window without a display";
        }
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const CommandLine::WindowSize size = initial_size();
    window_ = SDL_CreateWindow("Skiffrun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return window_fail(error, "cannot create the window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return window_fail(error, "cannot create an OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(window_, context_);
    // A refusal is harmless to the run, as pace() holds the frame time with its own delay.
    if (SDL_GL_SetSwapInterval(1) != 0) Log::info("No vsync; pacing by timer only");
    Log::info("OpenGL {0} on {1}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the working folder
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    imgui_ready_ = true;

    std::string render_error;
    renderer_ = Renderer::create(false, &render_error);
    if (renderer_) {
        renderer_->set_debug_colliders(Settings::get("debug_colliders") == "1");
        renderer_->set_id_colours(Settings::get("view_ids") == "1");
    } else {
        // The run goes on with draw_background() in place of the scene.
        Log::error("The scene is not drawn: {0}", render_error);
    }

    if (Settings::get("overlay") == "1") overlay_.toggle();
    if (Settings::get("fps") == "1") add_fps_counter();
    // Without a file name the log stays closed, and its record() then returns at once.
    if (const std::string stats = Settings::get("frame_stats"); !stats.empty()) {
        frame_stats_.open(stats);
    }

    input_ = std::make_unique<SdlInputSource>(window_);
    // The input source does the polling and passes events on here, for ImGui and the debug keys.
    input_->set_observer([this](const SDL_Event& e) { on_key(e); });
    Application::set_url_opener(
        [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    // The ids are kept because close() has to remove these hooks: they hold this object's pointer.
    hook_ids_.push_back(Frame::add_hook(FrameStage::kRender, [this] { draw_scene(); }));
    hook_ids_.push_back(Frame::add_hook(FrameStage::kGui, [this] {
        // Moves the overlay below the FPS box when that is showing: a display 1000 high leaves 20
        // pixels free. The pointer is tested first because the counter exists only with the fps
        // setting.
        const float fps_height = fps_ && fps_->showing()
                                     ? ImGui::GetIO().DisplaySize.y * FPS::HEIGHT_PERCENT / 100
                                     : 0.0f;
        overlay_.draw(frame_, renderer_ ? &renderer_->stats() : nullptr, fps_height);
    }));
    // Publishes the screen size before the first frame, so code that runs ahead of it does not
    // find an unset one.
    update_screen();
    // The starting point for the first pace(), which would otherwise measure from a meaningless
    // count.
    last_frame_ticks_ = SDL_GetPerformanceCounter();
    // Sound is optional: without a device the game plays on the silent backend.
    Audio::init(true);
    return true;
}

// The counter lives in the scene, on an object that scene loads keep.
void WindowBackend::add_fps_counter() {
    GameObject* holder = GameObject::create("FPS", SceneManager::dont_destroy_on_load_scene());
    fps_ = Ref<FPS>(holder->add_component<FPS>());
}

// Called again in each frame, so a resize or a move to another display takes effect in the next
// one.
void WindowBackend::update_screen() {
    int w = 0;
    int h = 0;
    // The size in real pixels, which on a high-DPI display is larger than the window size SDL
    // reports.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    float dpi = FALLBACK_DPI;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Without a display index or a usable answer, the fallback density is put back.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = FALLBACK_DPI;
    Application::set_screen(w, h, dpi);
}

void WindowBackend::begin_frame(int64_t frame) {
    frame_ = frame;
    // Input comes first so that ImGui has this frame's events before NewFrame(), and the screen
    // size follows so that a resize among those events already counts.
    input_->poll(frame);
    update_screen();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void WindowBackend::on_key(const SDL_Event& e) {
    // ImGui gets every event passed in here, before the filter for the debug keys.
    ImGui_ImplSDL2_ProcessEvent(&e);
    // Repeats are dropped, so holding F1 toggles the overlay once instead of making it flicker.
    if (e.type != SDL_KEYDOWN || e.key.repeat != 0) return;
    if (e.key.keysym.sym == SDLK_F1) overlay_.toggle();
    if (e.key.keysym.sym == SDLK_F2 && renderer_) {
        renderer_->set_debug_colliders(!renderer_->debug_colliders());
    }
}

void WindowBackend::draw_scene() {
    if (renderer_) {
        renderer_->draw_frame();
    } else {
        draw_background();
    }
}

// Without a renderer: the bars and a plain sky, so the window still shows the game area.
void WindowBackend::draw_background() const {
    // glClear obeys the scissor box, so a leftover one would keep the bars from covering the
    // window.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, Application::screen_width(), Application::screen_height());
    glClearColor(BAR_COLOUR[0], BAR_COLOUR[1], BAR_COLOUR[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Letterbox::Viewport v = Letterbox::for_current_screen().gl_viewport();
    // glClear ignores the viewport; only the scissor box confines the sky colour to the game area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    glClearColor(SKY_COLOUR[0], SKY_COLOUR[1], SKY_COLOUR[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Leaves the viewport on the game area; end_frame() widens it again for the GUI.
    glViewport(v.x, v.y, v.width, v.height);
}

void WindowBackend::end_frame(int64_t frame) {
    ImGui::Render();
    glViewport(0, 0, Application::screen_width(), Application::screen_height());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Taken after the GUI is drawn, so the overlay is in the picture, and before the swap, after
    // which the back buffer's contents are undefined.
    take_screenshots(frame);
    SDL_GL_SwapWindow(window_);
    // Runs before pace(), so the logged age is that of the presented frame without the wait that
    // follows.
    after_present(frame);
    pace();
}

void WindowBackend::after_present(int64_t frame) {
    if (!presented_) {
        presented_ = true;
        if (const auto age = FrameStatsLog::process_age_ms()) {
            Log::info("First frame presented {0:.0f} ms after the process started", *age);
        }
    }
    // Draw calls are logged as 0 when there is no renderer.
    frame_stats_.record(frame, renderer_ ? renderer_->stats().draw_calls : 0);
}

void WindowBackend::take_screenshots(int64_t frame) {
    for (const auto& shot : screenshots_) {
        // Several screenshots may name the same frame; each gets its own file.
        if (shot.frame != frame) continue;
        std::string error;
        if (write_screenshot(shot.file, Application::screen_width(), Application::screen_height(),
                             &error)) {
            Log::info("Screenshot of frame {0} written to {1}", frame, shot.file);
        } else {
            // A failed screenshot is noted as a fault of the run, and the game plays on.
            RunFaults::add(
                fmt::format("Screenshot of frame {0} was not written: {1}", frame, excerpt(error)));
        }
    }
    // Written or failed, the frame's entries go, so what close() still finds was never reached.
    // Erasing waits until the loop is over, as it would invalidate the loop's iterators.
    std::erase_if(screenshots_, [frame](const auto& s) { return s.frame == frame; });
}

// Holds the frame to 1/50 s when vsync is faster or missing; a slow frame is not made up.
void WindowBackend::pace() {
    const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto elapsed = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - last_frame_ticks_) /
               ticks_per_second;
    };
    const double spent = elapsed();
    if (spent < TARGET_FRAME_SECONDS) {
        // The delay is cut to whole milliseconds: 12.5 ms spent of 20 leaves 7.5, so SDL is asked
        // for 7.
        SDL_Delay(static_cast<Uint32>((TARGET_FRAME_SECONDS - spent) * 1000.0));
    }
    // Measured again after the delay, so the game's step covers the wait as well; the upper limit
    // keeps a long stall from becoming one huge step.
    frame_seconds_ = std::clamp(elapsed(), 0.0, MAX_FRAME_SECONDS);
    // The next frame counts from now, not from when this one should have ended.
    last_frame_ticks_ = SDL_GetPerformanceCounter();
}

// Also called by the destructor, so handles are nulled and flags cleared to keep a second call
// from releasing them again.
void WindowBackend::close() {
    for (const auto& shot : screenshots_) {
        RunFaults::add(
            fmt::format("Screenshot of frame {0} was not taken: the run ended first", shot.frame));
    }
    // Emptied so that a second call does not report the same screenshots twice.
    screenshots_.clear();
    frame_stats_.close();
    // From here on no hook can reach the renderer or overlay of a backend that is going away.
    for (int id : hook_ids_) Frame::remove_hook(id);
    hook_ids_.clear();
    Application::set_url_opener({});
    input_.reset();
    renderer_.reset();  // its GL objects go while the context still exists
    // The two ImGui backends shut down before the ImGui context that holds their state, and the GL
    // one needs the GL context still alive.
    if (imgui_ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ready_ = false;
    }
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    Audio::shutdown();
    // Skipped when video never started or an earlier close() has already shut SDL down.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
}

}  // namespace eng
