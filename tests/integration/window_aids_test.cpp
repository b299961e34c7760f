// The real skiffrun binary in a window on a private Xvfb server: developer aids only when a
// setting asks, screenshots that could not be written fail the run, a window larger than the
// display shrinks to fit.
#include <gtest/gtest.h>

#include "platform/temp_folder.h"
#include "png_image.h"
#include "xvfb_fixture.h"

namespace {

class WindowAids : public XvfbFixture {
protected:
    RunResult run(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", (dir_ / "data").string(), "--seed", "3"});
        return run_on_display(args);
    }

    TempFolder dir_;
};

// Pixels in the left letterbox bar, which the game never draws on, at the top of the window.
bool any_in_top_left_bar(const PngImage& img, bool (*match)(Rgb)) {
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 90; ++x) {
            if (match(img.at(x, y))) return true;
        }
    }
    return false;
}

TEST_F(WindowAids, OverlaysShowOnlyWhenASettingAsks) {
    const struct {
        std::vector<std::string> settings;
        bool stats_box;
        bool fps_counter;
    } cases[] = {
        {{}, false, false},
        {{"--set", "overlay=1"}, true, false},
        {{"--set", "fps=1"}, false, true},
        {{"--set", "fps=1", "--set", "overlay=1"}, true, true},
    };
    for (const auto& c : cases) {
        const auto shot = dir_ / "shot.png";
        std::vector<std::string> args = {"--frames", "80",           "--window",
                                         "540x600",  "--screenshot", "60:" + shot.string()};
        args.insert(args.end(), c.settings.begin(), c.settings.end());
        const RunResult r = run(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const PngImage img = load_png(shot);
        ASSERT_EQ(img.width, 540) << r.err;
        // The stats box's text is white, the counter's yellow (255, 235, 4).
        const bool white =
            any_in_top_left_bar(img, [](Rgb p) { return p.r > 180 && p.g > 180 && p.b > 180; });
        const bool yellow =
            any_in_top_left_bar(img, [](Rgb p) { return p.r > 180 && p.g > 150 && p.b < 80; });
        EXPECT_EQ(white, c.stats_box) << testing::PrintToString(c.settings);
        EXPECT_EQ(yellow, c.fps_counter) << testing::PrintToString(c.settings);
    }
}

TEST_F(WindowAids, ScreenshotsThatCannotBeWrittenFailTheRun) {
    const RunResult r = run({"--frames", "20", "--window", "180x320", "--screenshot", "5:/dev/full",
                             "--screenshot", "6:/proc/version"});
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("Screenshot of frame 5 was not written: cannot write /dev/full"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Screenshot of frame 6 was not written"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("written to"), std::string::npos) << r.err;
}

// A window run's frames last what the machine takes; the record keeps those times, so the
// headless replay plays the same frames.
TEST_F(WindowAids, AWindowSessionReplaysHeadlessToTheSameEvents) {
    const auto track = dir_ / "session.jsonl";
    const RunResult played =
        run({"--frames", "900", "--window", "360x640", "--bot", "perfect", "--record",
             track.string(), "--events", (dir_ / "played.jsonl").string()});
    ASSERT_EQ(played.exit_code, 0) << played.err;
    const RunResult replayed =
        run_skiffrun({"--headless", "--frames", "900", "--window", "360x640", "--seed", "3",
                      "--data-dir", (dir_ / "replay").string(), "--input", track.string(),
                      "--events", (dir_ / "replayed.jsonl").string()});
    ASSERT_EQ(replayed.exit_code, 0) << replayed.err;
    EXPECT_NE(TempFolder::read(track).find("\"seconds\""), std::string::npos);
    EXPECT_EQ(TempFolder::read(dir_ / "replayed.jsonl"), TempFolder::read(dir_ / "played.jsonl"));
}

TEST_F(WindowAids, AWindowLargerThanTheDisplayShrinksToFit) {
    const auto shot = dir_ / "big.png";
    const RunResult r =
        run({"--frames", "5", "--window", "16384x16384", "--screenshot", "3:" + shot.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("does not fit the display"), std::string::npos) << r.err;
    const PngImage img = load_png(shot);
    EXPECT_GT(img.width, 0) << r.err;
    EXPECT_LE(img.width, 1280);  // the Xvfb screen
    EXPECT_LE(img.height, 1024);
    EXPECT_EQ(img.width, img.height) << "keeps the asked shape";
}

}  // namespace
