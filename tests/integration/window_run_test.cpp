// The real skiffrun binary in a window on a private Xvfb server with Mesa's software GL.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/temp_folder.h"
#include "png_image.h"
#include "xvfb_fixture.h"

namespace {

class WindowRun : public XvfbFixture {
protected:
    RunResult run(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", (dir_ / "data").string()});
        return run_on_display(args);
    }

    TempFolder dir_;
};

TEST_F(WindowRun, ScreenshotShowsLetterboxedSkyAndOverlay) {
    const auto shot = dir_ / "shot.png";
    // 540x600 is wider than 9:16: the game area is 338 pixels wide, centred.
    // No splash ad over the sky.
    const RunResult r = run({"--frames", "200", "--window", "540x600", "--set", "overlay=1",
                             "--set", "ad_fill=0", "--screenshot", "150:" + shot.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const PngImage img = load_png(shot);
    ASSERT_EQ(img.width, 540) << r.err;
    ASSERT_EQ(img.height, 600);
    EXPECT_GT(luminance_variance(img), 100.0);

    const Rgb bar = img.at(20, 500);
    // Above the horizon, clear of the top panel and the distance gauge; the boat sits mid-screen.
    const Rgb sky = img.at(200, 60);
    EXPECT_LT(bar.r + bar.g + bar.b, 90) << "left bar should be dark";
    EXPECT_GT(sky.b, 150) << "game area should be sky blue";
    EXPECT_GT(sky.b, sky.r);
    // PNG rows run top-down: the overlay sits at the top left, not the bottom left.
    bool overlay_text = false;
    for (int y = 8; y < 60 && !overlay_text; ++y) {
        for (int x = 8; x < 90; ++x) overlay_text |= img.at(x, y).r > 180;
    }
    EXPECT_TRUE(overlay_text);
    const Rgb bottom_left = img.at(20, 580);
    EXPECT_LT(bottom_left.r, 40);
}

TEST_F(WindowRun, ScriptedQuitClosesTheWindowRun) {
    const auto track = dir_.write("track.jsonl", "{\"frame\":20,\"quit\":true}\n");
    const RunResult r = run({"--window", "180x320", "--input", track.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("Run ended after 21 frames (quit)"), std::string::npos) << r.err;
}

}  // namespace
