// The real skiffrun binary in a window on a private Xvfb server with Mesa's software GL.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>

#include "platform/temp_folder.h"
#include "skiffrun_process.h"
#include "xvfb_server.h"

namespace {

class WindowRun : public testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        server_ = std::make_unique<XvfbServer>();
        ASSERT_FALSE(server_->display().empty()) << server_->error();
    }

    RunResult run(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", (dir_ / "data").string()});
        return run_skiffrun(args, {{"DISPLAY", server_->display()},
                                   {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                   {"WAYLAND_DISPLAY", ""},
                                   {"SDL_VIDEODRIVER", ""},
                                   // Mesa and X keep allocations until exit.
                                   {"ASAN_OPTIONS", "detect_leaks=0"}});
    }

    std::unique_ptr<XvfbServer> server_;
    TempFolder dir_;
};

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * width + x) * 3];
    }
};

Image load_png(const std::filesystem::path& file) {
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &img.width, &img.height, &channels, 3);
    if (!data) return img;
    img.rgb.assign(data, data + static_cast<size_t>(img.width) * img.height * 3);
    stbi_image_free(data);
    return img;
}

double luminance_variance(const Image& img) {
    double sum = 0, sum_sq = 0;
    const size_t n = static_cast<size_t>(img.width) * img.height;
    for (size_t i = 0; i < n; ++i) {
        const double l =
            0.3 * img.rgb[i * 3] + 0.59 * img.rgb[i * 3 + 1] + 0.11 * img.rgb[i * 3 + 2];
        sum += l;
        sum_sq += l * l;
    }
    const double mean = sum / static_cast<double>(n);
    return sum_sq / static_cast<double>(n) - mean * mean;
}

TEST_F(WindowRun, ScreenshotShowsLetterboxedSkyAndOverlay) {
    const auto shot = dir_ / "shot.png";
    // 540x600 is wider than 9:16: the game area is 338 pixels wide, centred.
    const RunResult r =
        run({"--frames", "200", "--window", "540x600", "--screenshot", "150:" + shot.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Image img = load_png(shot);
    ASSERT_EQ(img.width, 540) << r.err;
    ASSERT_EQ(img.height, 600);
    EXPECT_GT(luminance_variance(img), 100.0);

    const unsigned char* bar = img.at(20, 500);
    // Above the horizon, clear of the top panel and the distance gauge; the boat sits mid-screen.
    const unsigned char* sky = img.at(200, 60);
    EXPECT_LT(bar[0] + bar[1] + bar[2], 90) << "left bar should be dark";
    EXPECT_GT(sky[2], 150) << "game area should be sky blue";
    EXPECT_GT(sky[2], sky[0]);
    // PNG rows run top-down: the overlay sits at the top left, not the bottom left.
    bool overlay_text = false;
    for (int y = 8; y < 60 && !overlay_text; ++y) {
        for (int x = 8; x < 90; ++x) overlay_text |= img.at(x, y)[0] > 180;
    }
    EXPECT_TRUE(overlay_text);
    const unsigned char* bottom_left = img.at(20, 580);
    EXPECT_LT(bottom_left[0], 40);
}

TEST_F(WindowRun, ScriptedQuitClosesTheWindowRun) {
    const auto track = dir_.write("track.jsonl", "{\"frame\":20,\"quit\":true}\n");
    const RunResult r = run({"--window", "180x320", "--input", track.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("Run ended after 21 frames (quit)"), std::string::npos) << r.err;
}

}  // namespace
