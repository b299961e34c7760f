// The perfect player's first run in a real window on a private Xvfb server with Mesa's software
// GL, photographed in the lobby, on the gear gauge, in flight and on the result screen; and a
// returning player's run that beats a short best, for what the record adds on screen. A window
// run paces to real time, so frame numbers vary from run to run: the run takes a shot every few
// frames and the game's own event log of that run says which shot shows which phase.
#include <gtest/gtest.h>

#include "core/session_bot.h"
#include "data/nrbf_string_file.h"

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/temp_folder.h"
#include "png_image.h"
#include "xvfb_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int SHOT_EVERY = 5;      // frames between shots
constexpr int SHOT_FRAMES = 1400;  // at 50 fps the first run's result screen shows near frame 1100
constexpr const char* WINDOW = "270x480";

// Colours after dropping the low four bits of each channel: gradients and anti-aliasing do not
// count, separate surfaces do.
size_t coarse_colours(const PngImage& img) {
    std::set<int> seen;
    for (size_t i = 0; i + 2 < img.rgb.size(); i += 3) {
        seen.insert((img.rgb[i] >> 4) << 8 | (img.rgb[i + 1] >> 4) << 4 | img.rgb[i + 2] >> 4);
    }
    return seen.size();
}

double mean_abs_difference(const PngImage& a, const PngImage& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0.0;
    double total = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) total += std::abs(int{a.rgb[i]} - int{b.rgb[i]});
    return total / static_cast<double>(a.rgb.size());
}

// The horizontal centre of the amber pixels (the payout and its coin) in a band of rows given as
// fractions of the height; nothing when the band holds too few to tell.
std::optional<double> amber_centre_x(const PngImage& img, double top, double bottom) {
    double sum = 0;
    int count = 0;
    const int y0 = static_cast<int>(top * img.height), y1 = static_cast<int>(bottom * img.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * img.width + x) * 3;
            const int r = img.rgb[i], g = img.rgb[i + 1], b = img.rgb[i + 2];
            if (r > 200 && g > 100 && g < 210 && b < 90) {
                sum += x;
                ++count;
            }
        }
    }
    if (count < 20) return std::nullopt;
    return sum / count;
}

// Counts the pixels in a box (fractions of the image) that pass a colour test.
template <class Pred>
int count_pixels(const PngImage& img, double x0, double y0, double x1, double y1, Pred pred) {
    int n = 0;
    for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y) {
        for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x) {
            const Rgb c = img.at(x, y);
            n += pred(c.r, c.g, c.b) ? 1 : 0;
        }
    }
    return n;
}

// The face of the new-record ribbon; the boat's hull is darker.
bool ribbon_red(int r, int g, int b) {
    return r > 215 && g > 55 && g < 125 && b > 70 && b < 135;
}
// Light enough for the ribbon's words once blended at small sizes; the ribbon itself, gloss
// included, never gets this light.
bool text_white(int r, int g, int b) {
    return r > 190 && g > 190 && b > 190;
}
// The yellow face of the BEST plaque on a distance sign.
bool plaque_yellow(int r, int g, int b) {
    return r > 200 && g > 150 && g < 215 && b < 80;
}

// Frames (as the event log counts them) at which the first run enters each phase.
struct RunPhases {
    std::optional<int64_t> ready, start, play, input_end, landing, collect, reset;
};

RunPhases first_run(const std::filesystem::path& events) {
    RunPhases p;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const Json e = Json::parse(line);
        const int64_t f = e["frame"];
        const std::string name = e["event"];
        const std::string state = name == "state" ? e["state"].get<std::string>() : "";
        const auto first = [f](std::optional<int64_t>& slot) {
            if (!slot) slot = f;
        };
        if (state == "kReady") first(p.ready);
        if (state == "kStart") first(p.start);
        if (state == "kPlay") first(p.play);
        if (state == "kInputEnd") first(p.input_end);
        if (name == "Game_Landing") first(p.landing);
        // The player reads the result screen for a moment, then collects.
        if (name == "Result_Choice") first(p.collect);
        if (state == "kResetPlay") first(p.reset);
    }
    return p;
}

// A shot taken at loop frame F shows the game after the frame the event log numbers F + 1.
// The shot nearest the middle of [from, to), the phase's ends left out.
std::optional<int64_t> shot_inside(std::optional<int64_t> from, std::optional<int64_t> to) {
    if (!from || !to) return std::nullopt;
    const int64_t first = *from, last = *to - 2;  // shown frames from..to-1 are loop frames -1
    std::optional<int64_t> best;
    const double middle = (static_cast<double>(first) + static_cast<double>(last)) / 2.0;
    for (int64_t shot = 0; shot < SHOT_FRAMES; shot += SHOT_EVERY) {
        if (shot < first || shot > last) continue;
        if (!best || std::abs(static_cast<double>(shot) - middle) <
                         std::abs(static_cast<double>(*best) - middle)) {
            best = shot;
        }
    }
    return best;
}

class WindowScreenshots : public XvfbFixture {
protected:
    std::filesystem::path shot_file(int64_t frame) const {
        return dir_ / ("shot-" + std::to_string(frame) + ".png");
    }

    RunResult play() const {
        std::vector<std::string> args = {"--window", WINDOW, "--bot", "perfect", "--seed", "5",
                                         "--frames", std::to_string(SHOT_FRAMES), "--events",
                                         events_.string(), "--data-dir", (dir_ / "data").string(),
                                         "--set", "overlay=0",
                                         // the run's look, not a house ad over it
                                         "--set", "ad_fill=0"};
        for (int64_t f = 0; f < SHOT_FRAMES; f += SHOT_EVERY) {
            args.push_back("--screenshot");
            args.push_back(std::to_string(f) + ":" + shot_file(f).string());
        }
        return run_on_display(args);
    }

    TempFolder dir_;
    std::filesystem::path events_ = dir_ / "events.jsonl";
};

TEST_F(WindowScreenshots, LobbyGaugeFlightAndResultAreDrawnAndDiffer) {
    const RunResult r = play();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const RunPhases p = first_run(events_);
    ASSERT_TRUE(p.ready && p.start && p.play && p.input_end && p.landing && p.collect && p.reset)
        << "the first run did not reach its result screen in " << SHOT_FRAMES << " frames\n"
        << TempFolder::read(events_);
    const std::map<std::string, std::optional<int64_t>> shots = {
        {"lobby", shot_inside(p.ready, p.start)},
        {"gauge", shot_inside(p.play, p.input_end)},
        {"flight", shot_inside(p.input_end, p.landing)},
        {"result", shot_inside(*p.collect - SessionBot::RESULT_READ_FRAMES + 10, p.collect)},
    };
    std::map<std::string, PngImage> images;
    for (const auto& [phase, frame] : shots) {
        SCOPED_TRACE(phase);
        ASSERT_TRUE(frame) << "no shot falls inside the " << phase << " phase";
        const PngImage img = load_png(shot_file(*frame));
        ASSERT_EQ(img.width, 270) << "frame " << *frame << "\n" << r.err;
        ASSERT_EQ(img.height, 480);
        EXPECT_GT(luminance_variance(img), 150.0) << "frame " << *frame;
        EXPECT_GE(coarse_colours(img), 20u) << "frame " << *frame;
        images[phase] = img;
    }
    // The run's gold and its coin sit in the middle of the result panel, between the record
    // strip and the double button.
    const std::optional<double> payout = amber_centre_x(images["result"], 0.36, 0.47);
    ASSERT_TRUE(payout) << "no payout on the result screen";
    EXPECT_NEAR(*payout, images["result"].width / 2.0, 6.0);
    for (auto a = images.begin(); a != images.end(); ++a) {
        for (auto b = std::next(a); b != images.end(); ++b) {
            EXPECT_GT(mean_abs_difference(a->second, b->second), 4.0)
                << a->first << " and " << b->first << " look alike";
        }
    }
}

TEST_F(WindowScreenshots, ABeatenBestShowsALabelledRibbonAndItsSignInView) {
    // A best of 60 m: its sign stands ahead of the lobby, and the first boost beats it.
    std::filesystem::create_directories(dir_ / "data");
    {
        std::ofstream out(dir_ / "data" / "usr_0.bytes", std::ios::binary);
        out << NrbfStringFile::encode("0,60,0,0,0,0,0,0");
        ASSERT_TRUE(out.good());
    }
    const RunResult r = play();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const RunPhases p = first_run(events_);
    ASSERT_TRUE(p.ready && p.start && p.input_end && p.landing) << TempFolder::read(events_);

    // The BEST plaque shows below the top panel, not behind it.
    const std::optional<int64_t> lobby = shot_inside(p.ready, p.start);
    ASSERT_TRUE(lobby);
    const PngImage lobby_img = load_png(shot_file(*lobby));
    ASSERT_EQ(lobby_img.width, 270);
    EXPECT_GT(count_pixels(lobby_img, 0.0, 0.22, 1.0, 0.45, plaque_yellow), 15)
        << "no BEST plaque in view, frame " << *lobby;

    // In flight the record is long beaten: the ribbon sits in the top bar between the pause button
    // and the gold count with its words on it, and the middle of the view, where the landing
    // bonus and the signs show, is clear.
    int checked = 0;
    for (int64_t shot = 0; shot < SHOT_FRAMES; shot += SHOT_EVERY) {
        if (shot < *p.input_end || shot > *p.landing - 2) continue;
        SCOPED_TRACE(testing::Message() << "frame " << shot);
        const PngImage img = load_png(shot_file(shot));
        ASSERT_EQ(img.width, 270);
        EXPECT_GT(count_pixels(img, 0.2, 0.0, 0.58, 0.1, ribbon_red), 300) << "no ribbon";
        EXPECT_LT(count_pixels(img, 0.0, 0.0, 0.18, 0.1, ribbon_red), 20)
            << "ribbon under the pause button";
        EXPECT_GT(count_pixels(img, 0.27, 0.03, 0.51, 0.065, text_white), 25) << "an empty ribbon";
        const double band = 0.18 * img.width * img.height;
        EXPECT_LT(count_pixels(img, 0.0, 0.15, 1.0, 0.33, ribbon_red), band * 0.005)
            << "ribbon red in the middle of the view";
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no shot in flight";
}

}  // namespace
