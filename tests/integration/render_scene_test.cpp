// The renderer in a real window on a private Xvfb server with Mesa's software GL, in this
// process: a lit box in front of the camera, a UI panel, the sky round them.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/app/engine.h"
#include "engine/app/frame.h"
#include "engine/app/window_backend.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/temp_folder.h"
#include "png_image.h"
#include "scoped_environment.h"
#include "xvfb_fixture.h"

namespace eng {
namespace {

constexpr int WIDTH = 360;  // window pixels: exactly half the reference layout
constexpr int HEIGHT = 640;

class RenderScene : public XvfbFixture {
protected:
    void SetUp() override {
        XvfbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // This process draws, so the display's environment is its own for the test.
        display_env_.emplace(server_->client_environment());
        Engine::reset_for_tests();
    }
    void TearDown() override {
        Engine::reset_for_tests();
        display_env_.reset();
    }

    // Runs frames through the window backend; the shot is of the last one. Returns the GL
    // error state right after the scene and UI were drawn in the final frame.
    GLenum run_frames(int frames, const std::filesystem::path& shot) {
        WindowBackend backend(CommandLine::WindowSize{WIDTH, HEIGHT},
                              {{static_cast<int64_t>(frames - 1), shot.string()}});
        std::string error;
        {
#if defined(__SANITIZE_ADDRESS__)
            // The X, D-Bus and Mesa libraries keep start-up allocations for the process's
            // life; only our own code is checked for leaks.
            __lsan::ScopedDisabler outside_code;
#endif
            EXPECT_TRUE(backend.open(&error)) << error;
        }
        EXPECT_NE(backend.renderer(), nullptr);
        GLenum gl_error = GL_NO_ERROR;
        for (int f = 0; f < frames; ++f) {
            backend.begin_frame(f);
            Frame::run(backend.frame_seconds());
            gl_error = glGetError();
            if (backend.renderer()) draw_calls_ = backend.renderer()->stats().draw_calls;
            backend.end_frame(f);
        }
        backend.close();
        return gl_error;
    }

    std::optional<ScopedEnvironment> display_env_;
    TempFolder dir_;
    int draw_calls_ = 0;
};

TEST_F(RenderScene, LitBoxUiPanelAndSky) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->set_tag(Camera::MAIN_CAMERA_TAG);
    cam->add_component<Camera>();
    cam->transform()->set_position({0.0f, 1.0f, -6.0f});

    GameObject* box = GameObject::create("box");
    box->transform()->set_position({0.0f, 1.0f, 0.0f});
    box->transform()->set_local_scale(glm::vec3(2.0f));
    box->add_component<MeshRenderer>("box")->set_color(Material::COLOR, {0.9f, 0.1f, 0.1f, 1.0f});
    // A name no mesh has: warned about, drawn as nothing, the frame goes on.
    GameObject::create("odd")->add_component<MeshRenderer>("no_such_mesh");

    // A green panel 200 reference pixels square at the bottom middle of the layout, with a
    // label and an image whose sprite does not exist.
    GameObject* panel = GameObject::create("Canvas");
    auto* rt = panel->add_component<RectTransform>();
    rt->set_anchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt->set_anchored_position({0.0f, 200.0f});
    rt->set_size_delta({200.0f, 200.0f});
    panel->add_component<Image>()->set_color({0.1f, 0.8f, 0.2f, 1.0f});
    GameObject* label = GameObject::create("label");
    label->transform()->set_parent(panel->transform());
    label->add_component<RectTransform>()->set_size_delta({200.0f, 60.0f});
    auto* text = label->add_component<Text>();
    text->set_text("451M");
    text->set_font_size(40);
    text->set_alignment(TextAnchor::kMiddleCenter);
    GameObject* missing = GameObject::create("missing");
    missing->transform()->set_parent(panel->transform());
    missing->add_component<RectTransform>()->set_anchored_position({300.0f, 0.0f});
    missing->add_component<Image>()->set_sprite("no_such_sprite");

    const auto shot = dir_.path() / "scene.png";
    EXPECT_EQ(run_frames(3, shot), static_cast<GLenum>(GL_NO_ERROR));
    const PngImage img = load_png(shot);
    ASSERT_EQ(img.width, WIDTH);
    ASSERT_EQ(img.height, HEIGHT);

    // The box fills the middle, red and lit beyond its ambient share (0.42 of 0.9 is ~96).
    const Rgb centre = img.at(WIDTH / 2, HEIGHT / 2);
    EXPECT_GT(centre.r, 130) << centre.r << "," << centre.g << "," << centre.b;
    EXPECT_LT(centre.g, centre.r / 2);
    EXPECT_LT(centre.b, centre.r / 2);

    // The bottom-right corner is sky: light and blue (the top-left holds the overlay).
    const Rgb corner = img.at(WIDTH - 3, HEIGHT - 3);
    EXPECT_GT(corner.b, 180) << corner.r << "," << corner.g << "," << corner.b;
    EXPECT_GE(corner.b, corner.r);

    // The panel: centre at reference (360, 200) from the bottom, i.e. pixel (180, 540); its
    // label draws white glyphs somewhere across its middle.
    const Rgb green = img.at(180 - 40, HEIGHT - 100 + 30);
    EXPECT_GT(green.g, 150) << green.r << "," << green.g << "," << green.b;
    EXPECT_LT(green.r, 80);
    bool white_text = false;
    for (int x = 140; x < 220; ++x) {
        const Rgb p = img.at(x, HEIGHT - 100);
        white_text |= p.r > 180 && p.g > 180 && p.b > 180;
    }
    EXPECT_TRUE(white_text);
    EXPECT_GT(draw_calls_, 2);
    EXPECT_LT(draw_calls_, 10);
}

}  // namespace
}  // namespace eng
