// Ads on the real binary, headless: scripted payouts take the rewarded video or collect, and the
// event log says when videos were asked for, shown and paid and when interstitials were tried;
// the UI dump shows the notice popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot_frames.h"
#include "child_process.h"
#include "core/setup.h"
#include "json_lines.h"
#include "platform/temp_folder.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int FPS = 50;
constexpr int AD_SECONDS = 4;
constexpr const char* START_BUTTON = "Canvas/Lobby/btn_start";
constexpr const char* COLLECT = "Canvas/Result/panel/btn_collect";
constexpr const char* DOUBLE = "Canvas/Result/panel/btn_double";
// A run with no taps: the gauge drains and the boat breaks; the payout is up well within this.
constexpr int RUN_TO_PAYOUT_FRAMES = 350;

struct AdsPlay {
    RunResult result;
    std::vector<Json> events;
    std::vector<Json> ui;

    const Json& exit() const { return events.back(); }
    int count(const std::string& name) const {
        int n = 0;
        for (const Json& e : events) n += e["event"] == name ? 1 : 0;
        return n;
    }
    // Frames of the ad steps of one kind ("attempt", "granted", ...).
    std::vector<int64_t> ad_frames(const std::string& kind, const std::string& what) const {
        std::vector<int64_t> out;
        for (const Json& e : events) {
            if (e["event"] == "ad" && e["ad"] == kind && e["what"] == what)
                out.push_back(e["frame"]);
        }
        return out;
    }
    bool shows(const std::string& path) const {
        for (const Json& l : ui) {
            if (l["path"] == path) return true;
        }
        return false;
    }
};

class AdsRun : public ::testing::Test {
protected:
    // settings: KEY=VALUE each; an empty track leaves the game to the built-in player.
    AdsPlay play(const std::vector<std::string>& track, int frames,
                 const std::vector<std::string>& settings = {}) {
        const fs::path events = folder_ / "events.jsonl";
        const fs::path ui = folder_ / "ui.jsonl";
        std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         std::to_string(BOOT_FRAMES + frames),
                                         "--data-dir",
                                         data_.string(),
                                         "--events",
                                         events.string(),
                                         "--dump-ui",
                                         ui.string(),
                                         "--seed",
                                         "3",
                                         "--set",
                                         "ad_seconds=" + std::to_string(AD_SECONDS)};
        if (track.empty()) {
            args.insert(args.end(), {"--bot", "perfect"});
        } else {
            std::string lines;
            for (const auto& l : after_boot(track)) lines += l + "\n";
            args.insert(args.end(), {"--input", folder_.write("track.jsonl", lines).string()});
        }
        for (const auto& s : settings) args.insert(args.end(), {"--set", s});
        AdsPlay r;
        r.result = run_skiffrun(args);
        r.events = read_json_lines(events);
        r.ui = read_json_lines(ui);
        EXPECT_EQ(r.result.exit_code, 0) << r.result.err;
        EXPECT_FALSE(r.events.empty()) << r.result.err;
        return r;
    }

    TempFolder folder_;
    fs::path data_ = folder_ / "data";
};

const int64_t FIRST_RUN_GOLD = Setup{}.FIRST_GAME_GOLD_GIVE;

TEST_F(AdsRun, DoubleWithAReadyVideoPaysTwiceTheGoldOnceAfterTheVideo) {
    // Presses double twice: the second press comes while the video plays and changes nothing.
    const int press = 30 + RUN_TO_PAYOUT_FRAMES;
    const AdsPlay p =
        play({click_at(30, START_BUTTON), click_at(press, DOUBLE), click_at(press + 20, DOUBLE)},
             press + 600);

    const auto asked = p.ad_frames("reward", "request");
    const auto granted = p.ad_frames("reward", "granted");
    ASSERT_EQ(asked.size(), 1u) << "the press during the video is refused";
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_GE(granted[0] - asked[0], AD_SECONDS * FPS) << "paid after the video's length";
    EXPECT_EQ(p.count("Result_Ads_Complete"), 1);
    EXPECT_EQ(p.exit()["gold"], 2 * FIRST_RUN_GOLD);
    EXPECT_EQ(p.ad_frames("reward", "closed").size(), 1u);
    EXPECT_FALSE(p.shows("DialogView/notice/panel/txt_info"));
}

TEST_F(AdsRun, DoubleWithNoVideoReadyPaysNothingAndShowsTheNotice) {
    const int press = 30 + RUN_TO_PAYOUT_FRAMES;
    const AdsPlay p =
        play({click_at(30, START_BUTTON), click_at(press, DOUBLE)}, press + 400, {"ad_fill=0"});

    EXPECT_EQ(p.ad_frames("reward", "not_ready").size(), 1u);
    EXPECT_TRUE(p.ad_frames("reward", "granted").empty());
    EXPECT_EQ(p.count("Result_Ads_Complete"), 0);
    EXPECT_EQ(p.exit()["gold"], 0);
    EXPECT_TRUE(p.shows("DialogView/notice/panel/txt_info"));
    // The payout is still on screen to collect.
    EXPECT_TRUE(p.shows("Canvas/Result/panel/txt_gold"));
}

TEST_F(AdsRun, RefusedVideoThenCollectPaysTheSingleAmount) {
    const int press = 30 + RUN_TO_PAYOUT_FRAMES;
    const AdsPlay p = play(
        {click_at(30, START_BUTTON), click_at(press, DOUBLE),
         click_at(press + 20, "DialogView/notice/panel/btn_ok"), click_at(press + 40, COLLECT)},
        press + 300, {"ad_fill=0"});
    EXPECT_EQ(p.exit()["gold"], FIRST_RUN_GOLD);
    EXPECT_FALSE(p.shows("DialogView/notice/panel/txt_info")) << "the notice closed";
}

class InterstitialRun : public AdsRun {
protected:
    // Each payout asks for an interstitial when its screen closes.
    AdsPlay payouts(int second_start) {
        const int first = 30;
        return play({click_at(first, START_BUTTON), click_at(first + RUN_TO_PAYOUT_FRAMES, COLLECT),
                     click_at(second_start, START_BUTTON),
                     click_at(second_start + RUN_TO_PAYOUT_FRAMES, COLLECT)},
                    second_start + RUN_TO_PAYOUT_FRAMES + 300);
    }
};

TEST_F(InterstitialRun, PayoutsTenSecondsApartMakeOneAttempt) {
    const AdsPlay p = payouts(30 + 10 * FPS);
    const auto attempts = p.ad_frames("interstitial", "attempt");
    const auto refused = p.ad_frames("interstitial", "refused");
    ASSERT_EQ(attempts.size(), 1u);
    ASSERT_FALSE(refused.empty());
    EXPECT_LT(refused.back() - attempts[0], 40 * FPS);
    EXPECT_EQ(p.ad_frames("interstitial", "shown").size(), 1u);
    EXPECT_EQ(p.ad_frames("interstitial", "closed").size(), 1u);
}

TEST_F(InterstitialRun, PayoutsFortySecondsOfGameTimeApartMakeTwo) {
    const AdsPlay p = payouts(30 + 41 * FPS);
    const auto attempts = p.ad_frames("interstitial", "attempt");
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_GE(attempts[1] - attempts[0], 40 * FPS);
    EXPECT_EQ(p.ad_frames("interstitial", "shown").size(), 2u);
}

TEST_F(AdsRun, TheBackKeyBelongsToTheAdWhileItIsUp) {
    // The payout's interstitial is up from about frame 455 for AD_SECONDS; in the lobby the back
    // key would otherwise ask to quit.
    const int collect = 30 + RUN_TO_PAYOUT_FRAMES;
    const auto back_at = [](int frame) { return Json{{"frame", frame}, {"back", true}}.dump(); };
    const std::vector<std::string> track = {click_at(30, START_BUTTON), click_at(collect, COLLECT)};
    std::vector<std::string> during = track;
    during.push_back(back_at(collect + 150));
    const AdsPlay covered = play(during, collect + 200);
    ASSERT_EQ(covered.ad_frames("interstitial", "shown").size(), 1u);
    ASSERT_TRUE(covered.ad_frames("interstitial", "closed").empty()) << "still up at the end";
    EXPECT_FALSE(covered.shows("Canvas/Quit/panel/txt_info"));

    fs::remove_all(data_);
    std::vector<std::string> after = track;
    after.push_back(back_at(collect + 75 + AD_SECONDS * FPS + 50));
    const AdsPlay lobby = play(after, collect + 75 + AD_SECONDS * FPS + 100);
    ASSERT_EQ(lobby.ad_frames("interstitial", "closed").size(), 1u);
    EXPECT_TRUE(lobby.shows("Canvas/Quit/panel/txt_info"));
}

TEST_F(AdsRun, BotWithAdsTakesTheVideoAtEveryPayout) {
    const AdsPlay p = play({}, 4000, {"bot_ads=1"});
    const auto asked = p.ad_frames("reward", "request");
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(p.ad_frames("reward", "granted").size(), asked.size());
    EXPECT_EQ(p.count("Result_Ads_Complete"), static_cast<int>(asked.size()));
    EXPECT_EQ(p.count("Result_Choice"), static_cast<int>(asked.size())) << "never collected";
}

TEST_F(AdsRun, BotWithAdsCollectsWhenTheVideoIsRefused) {
    const AdsPlay p = play({}, 4000, {"bot_ads=1", "ad_fill=0"});
    EXPECT_GE(p.ad_frames("reward", "not_ready").size(), 2u);
    EXPECT_EQ(p.count("Result_Ads_Complete"), 0);
    EXPECT_GE(p.count("Result_Choice"), 2);
    EXPECT_GT(p.exit()["gold"].get<int64_t>(), 0);
}

}  // namespace
