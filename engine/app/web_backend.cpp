/*
 * Runs the game on a page's canvas with SDL2, WebGL 2 and ImGui. open() creates the window and
 * context first, because the GUI, renderer and input are built on them, and then registers hooks
 * for the scene and the overlay. Those hooks have to run between begin_frame(), which starts the
 * ImGui frame, and end_frame(), which renders it. The three share frame_ and page_ms_, the latter
 * summing the time the backend itself spends in a frame.
 */
#include "engine/app/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/app/frame.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"

// The page calls this when the browser's back button is pressed (see pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void skiffrun_press_back() {
    eng::Input::press_back();
}

namespace eng {
namespace {

bool web_fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
}

}  // namespace

WebBackend::~WebBackend() {
    close();
}

bool WebBackend::open(std::string* error) {
    Settings::declare({"fixed"});
    fixed_frames_ = Settings::get("fixed") == "1";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return web_fail(error, "cannot start video");
    // Emscripten provides WebGL 2 as OpenGL ES 3.0, so that is the version asked for.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    double css_width = 0.0;
    double css_height = 0.0;
    // Both sizes stay 0 if the element cannot be measured, hence the minimum of 1 below;
    // fit_canvas() then sets the page's real size.
    emscripten_get_element_css_size("#canvas", &css_width, &css_height);
    window_ = SDL_CreateWindow("Skiffrun", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               std::max(1, static_cast<int>(css_width)),
                               std::max(1, static_cast<int>(css_height)),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return web_fail(error, "cannot create the canvas window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return web_fail(error, "cannot create a WebGL 2 context");
    SDL_GL_MakeCurrent(window_, context_);
    Log::info("OpenGL {0} on {1}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init(nullptr);  // the backend picks the GLSL ES its build supports
    imgui_ready_ = true;

    std::string render_error;
    renderer_ = Renderer::create(true, &render_error);
    // A missing renderer does not stop the run: the game goes on without its scene, and the hooks
    // below test for null.
    if (renderer_) {
        renderer_->set_debug_colliders(Settings::get("debug_colliders") == "1");
    } else {
        Log::error("The scene is not drawn: {0}", render_error);
    }
    if (Settings::get("overlay") == "1") overlay_.toggle();

    input_ = std::make_unique<SdlInputSource>(window_);
    // ImGui sees the SDL events through this observer, as the input source does the polling.
    input_->set_observer([](const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); });
    // window.open gives null when the browser blocks the new tab, and the opener then returns
    // false.
    Application::set_url_opener([](const std::string& url) {
        // clang-format off
        return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank") ? 1 : 0; }, url.c_str()) != 0;
        // clang-format on
    });
    // Drawing happens in the middle of the game's frame, so its time is measured here and added to
    // what begin_frame() has already counted.
    hook_ids_.push_back(Frame::add_hook(FrameStage::kRender, [this] {
        if (!renderer_) return;
        const double started = emscripten_get_now();
        renderer_->draw_frame();
        page_ms_ += emscripten_get_now() - started;
    }));
    // Hooks take no arguments, so the frame number comes from begin_frame() through frame_. The
    // GUI stage follows the render stage, so the stats are those of this frame.
    hook_ids_.push_back(Frame::add_hook(FrameStage::kGui, [this] {
        overlay_.draw(frame_, renderer_ ? &renderer_->stats() : nullptr);
    }));
    storage_.open();
    fit_canvas();
    // Gives the first frame a starting point; counted from 0 it would span the whole time since
    // navigation.
    last_frame_ms_ = emscripten_get_now();
    Audio::init(true);
    Log::info("Web backend: {0} frames", fixed_frames_ ? "fixed 1/50 s" : "real-time");
    return true;
}

// The canvas fills the page; its pixels are the page's at the device pixel ratio.
void WebBackend::fit_canvas() {
    // clang-format off
    const int css_width = EM_ASM_INT({ return window.innerWidth; });
    const int css_height = EM_ASM_INT({ return window.innerHeight; });
    // clang-format on
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A page that reports no size leaves the canvas as it is. Resizing only on a difference avoids
    // setting the window size in each frame.
    const bool resized = css_width > 0 && css_height > 0 && (w != css_width || h != css_height);
    if (resized) SDL_SetWindowSize(window_, css_width, css_height);
    int drawable_w = 0;
    int drawable_h = 0;
    SDL_GL_GetDrawableSize(window_, &drawable_w, &drawable_h);
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    // At a ratio of 2, an 800x600 page has a 1600x1200 drawable and 192 dots per inch.
    Application::set_screen(drawable_w, drawable_h, CSS_DPI * ratio);
    // The insets change with the page's size only; reading them costs a style pass.
    if (resized || !safe_area_read_) {
        // Needs the screen size set just above, which it reads back from Application.
        update_safe_area();
        safe_area_read_ = true;
    }
}

// The page measures env(safe-area-inset-*) on an element of its own (index.html).
void WebBackend::update_safe_area() {
    // clang-format off
    const double top = EM_ASM_DOUBLE({ return Module.skiffrunInset ? Module.skiffrunInset("top") : 0; });
    const double bottom = EM_ASM_DOUBLE({ return Module.skiffrunInset ? Module.skiffrunInset("bottom") : 0; });
    const double left = EM_ASM_DOUBLE({ return Module.skiffrunInset ? Module.skiffrunInset("left") : 0; });
    const double right = EM_ASM_DOUBLE({ return Module.skiffrunInset ? Module.skiffrunInset("right") : 0; });
    // clang-format on
    if (top <= 0.0 && bottom <= 0.0 && left <= 0.0 && right <= 0.0) return;
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    const auto width = static_cast<float>(Application::screen_width());
    const auto height = static_cast<float>(Application::screen_height());
    const float x = static_cast<float>(left) * ratio;
    const float y = static_cast<float>(bottom) * ratio;
    // Insets come in CSS pixels and the area is in screen pixels, measured from the bottom left. A
    // 400x800 page at ratio 2 with insets of 40 at the top and 20 at the bottom gives x 0, y 40,
    // width 800 and height 1480. The lower limit of 0 covers insets larger than the screen.
    Application::set_safe_area({x, y, std::max(0.0f, width - x - static_cast<float>(right) * ratio),
                                std::max(0.0f, height - y - static_cast<float>(top) * ratio)});
}

void WebBackend::begin_frame(int64_t frame) {
    const double started = emscripten_get_now();
    page_ms_ = 0.0;
    frame_ = frame;
    measure_frame_time();
    // Polling comes before NewFrame() so that this frame's events reach ImGui in time for it, and
    // fit_canvas() follows so that the frame starts with the current canvas size.
    input_->poll(frame);
    fit_canvas();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    page_ms_ += emscripten_get_now() - started;
}

void WebBackend::measure_frame_time() {
    const double now = emscripten_get_now();
    if (!fixed_frames_) {
        // A tab hidden for 2 s adds only 0.25 s of game time. With fixed frames this is skipped
        // and frame_seconds_ keeps its initial 0.02.
        frame_seconds_ = std::clamp((now - last_frame_ms_) / 1000.0, 0.0, MAX_FRAME_SECONDS);
    }
    last_frame_ms_ = now;
}

void WebBackend::end_frame(int64_t frame) {
    const double started = emscripten_get_now();
    ImGui::Render();
    // The GUI covers the whole canvas, whatever viewport the scene drawing left behind.
    glViewport(0, 0, Application::screen_width(), Application::screen_height());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The browser shows the canvas when this animation frame returns: no swap to wait for.
    storage_.sync_if_due();
    if (!presented_) {
        presented_ = true;
        // This clock counts from the page's navigation, so its plain value is the time to the
        // first frame.
        Log::info("First frame {0} drawn {1:.0f} ms after navigation", frame, emscripten_get_now());
    }
    // The total now holds begin_frame(), the scene drawing and this function, without the game's
    // own work.
    page_ms_ += emscripten_get_now() - started;
    // The page's figures keep the backend's part (events, canvas, drawing) apart from the game's.
    // clang-format off
    EM_ASM({ if (Module.skiffrunRenderTime) Module.skiffrunRenderTime($0); }, page_ms_);
    // clang-format on
}

// The destructor calls this too, so handles are nulled and lists emptied to keep a second call
// from releasing them again.
void WebBackend::close() {
    storage_.close();
    // The hooks hold this object's pointer and must not outlive it.
    for (int id : hook_ids_) Frame::remove_hook(id);
    hook_ids_.clear();
    Application::set_url_opener({});
    input_.reset();
    // The renderer and ImGui's GL parts go while the context they were made in still exists.
    renderer_.reset();
    if (imgui_ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ready_ = false;
    }
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    Audio::shutdown();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
}

}  // namespace eng
