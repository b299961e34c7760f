// What a person sees of a run: the casual player's runs in a 720x1280 window, drawn with the view
// check's flat part colours (--set view_ids=1), photographed every few frames from the start of
// each run to its wreck. No single part of the scene (a board, a sign, a course piece) may cover
// more than a quarter of the screen, and the boat must stay in sight, not hidden by the board,
// a sign or a panel, until it breaks. A window run paces to real time, so the run's own event log
// says which shot shows which phase.
#include <gtest/gtest.h>

#include "data/nrbf_string_file.h"
#include "engine/render/id_colours.h"

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/temp_folder.h"
#include "png_image.h"
#include "xvfb_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int VIEW_SHOT_EVERY = 10;
constexpr int VIEW_FRAMES = 1300;       // two runs of the casual player and their results
constexpr int VIEW_WRECK_FRAMES = 60;   // after a run ends, before the result screen covers it
constexpr double MOST_ONE_PART = 0.25;  // of the screen
constexpr double LEAST_BOAT = 0.002;    // of the screen: a boat 20 units off still shows more

struct ViewRun {
    int64_t play = 0;
    std::optional<int64_t> jump, result;
    int skin = 0;
};

std::vector<ViewRun> view_runs_of(const std::filesystem::path& events) {
    std::vector<ViewRun> runs;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const Json e = Json::parse(line);
        const std::string name = e["event"];
        const int64_t f = e["frame"];
        if (name == "Game_Start") {
            runs.push_back({});
            runs.back().skin = std::stoi(e["params"]["Skin"].get<std::string>());
        }
        if (runs.empty() || name != "state") continue;
        const std::string state = e["state"];
        if (state == "kPlay") runs.back().play = f;
        if (state == "kInputEnd") runs.back().jump = f;
        if (state == "kResult") runs.back().result = f;
    }
    return runs;
}

// Shares of the screen by exact colour, black (nothing drawn) left out.
std::map<int, double> colour_shares(const PngImage& img) {
    std::map<int, int> count;
    for (size_t i = 0; i + 2 < img.rgb.size(); i += 3) {
        const int c = img.rgb[i] << 16 | img.rgb[i + 1] << 8 | img.rgb[i + 2];
        if (c != 0) ++count[c];
    }
    std::map<int, double> out;
    const double total = static_cast<double>(img.width) * img.height;
    for (const auto& [c, n] : count) out[c] = n / total;
    return out;
}

int part_colour(const std::string& part) {
    const std::array<uint8_t, 3> c = eng::IdColours::of(part);
    return c[0] << 16 | c[1] << 8 | c[2];
}

class WindowView : public XvfbFixture {
protected:
    WindowView() { screen_ = "1280x1400x24"; }  // room for a whole 720x1280 window

    std::filesystem::path shot(int64_t frame) const {
        return dir_ / ("shot-" + std::to_string(frame) + ".png");
    }

    RunResult play() const {
        std::vector<std::string> args = {"--window",   "720x1280",
                                         "--bot",      "casual",
                                         "--seed",     "3",
                                         "--frames",   std::to_string(VIEW_FRAMES),
                                         "--events",   events_.string(),
                                         "--data-dir", (dir_ / "data").string(),
                                         "--set",      "overlay=0",
                                         "--set",      "ad_fill=0",
                                         "--set",      "view_ids=1"};
        for (int64_t f = 0; f < VIEW_FRAMES; f += VIEW_SHOT_EVERY) {
            args.push_back("--screenshot");
            args.push_back(std::to_string(f) + ":" + shot(f).string());
        }
        return run_on_display(args);
    }

    TempFolder dir_;
    std::filesystem::path events_ = dir_ / "events.jsonl";
};

TEST_F(WindowView, NoPartFillsTheScreenAndTheBoatStaysInSight) {
    // A best of 60 m: its sign stands ahead at the start, and every run passes it.
    std::filesystem::create_directories(dir_ / "data");
    {
        std::ofstream out(dir_ / "data" / "usr_0.bytes", std::ios::binary);
        out << NrbfStringFile::encode("0,60,0,0,0,0,0,0");
        ASSERT_TRUE(out.good());
    }
    const RunResult r = play();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<ViewRun> runs = view_runs_of(events_);
    int in_flight = 0, at_wreck = 0;
    for (const ViewRun& run : runs) {
        if (!run.result) continue;  // cut off by the frame limit
        const int boat = part_colour(fmt::format("skin_{:02d}", run.skin));
        // A shot at loop frame F shows the game after the frame the log numbers F + 1.
        for (int64_t f = run.play; f < *run.result + VIEW_WRECK_FRAMES && f < VIEW_FRAMES; ++f) {
            if (f % VIEW_SHOT_EVERY != 0) continue;
            SCOPED_TRACE(testing::Message() << "frame " << f);
            const PngImage img = load_png(shot(f));
            ASSERT_EQ(img.width, 720) << r.err;
            const std::map<int, double> s = colour_shares(img);
            for (const auto& [colour, share] : s) {
                EXPECT_LE(share, MOST_ONE_PART)
                    << fmt::format("colour {:06x} covers {:.0f} %", colour, share * 100.0);
            }
            const bool afloat = f + 1 < *run.result;
            if (afloat) {
                const auto it = s.find(boat);
                EXPECT_GE(it == s.end() ? 0.0 : it->second, LEAST_BOAT) << "the boat is hidden";
            }
            if (run.jump && f > *run.jump && afloat) ++in_flight;
            if (!afloat) ++at_wreck;
        }
    }
    EXPECT_GT(in_flight, 0) << "no shot after a jump\n" << TempFolder::read(events_);
    EXPECT_GT(at_wreck, 0) << "no shot of a wreck";
}

}  // namespace
