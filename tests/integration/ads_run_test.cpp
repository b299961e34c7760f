// Ads on the real binary, headless: scripted payouts take the rewarded video or collect, and the
// event log says when videos were asked for, shown and paid and when interstitials were tried;
// the UI dump shows the notice popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot_frames.h"
#include "core/setup.h"
#include "game_run.h"
#include "json_lines.h"
#include "platform/temp_folder.h"
#include "sim/level_produce.h"
#include "support/local_http_peer.h"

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

// Frames of the ad steps of one kind ("attempt", "granted", ...).
std::vector<int64_t> ad_frames(const GameRun& r, const std::string& kind, const std::string& what) {
    std::vector<int64_t> out;
    for (const Json& e : r.named("ad")) {
        if (e["ad"] == kind && e["what"] == what) out.push_back(e["frame"]);
    }
    return out;
}

class AdsRun : public ::testing::Test {
protected:
    // settings: KEY=VALUE each; an empty track leaves the game to the built-in player.
    GameRun play(const std::vector<std::string>& track, int frames,
                 const std::vector<std::string>& settings = {}) {
        std::vector<std::string> all = {"ad_seconds=" + std::to_string(AD_SECONDS)};
        all.insert(all.end(), settings.begin(), settings.end());
        GameRun r = GameRun::play(folder_, BOOT_FRAMES + frames, track, all,
                                  track.empty() ? "perfect" : "", 3);
        EXPECT_EQ(r.run.exit_code, 0) << r.run.err;
        EXPECT_FALSE(r.events.empty()) << r.run.err;
        return r;
    }

    TempFolder folder_;
    fs::path data_ = folder_ / "data";
};

const int64_t FIRST_RUN_GOLD = Setup{}.FIRST_GAME_GOLD_GIVE;

TEST_F(AdsRun, DoubleWithAReadyVideoPaysTwiceTheGoldOnceAfterTheVideo) {
    // Presses double twice: the second press comes while the video plays and changes nothing.
    const int press = 30 + RUN_TO_PAYOUT_FRAMES;
    const GameRun p =
        play({click_at(30, START_BUTTON), click_at(press, DOUBLE), click_at(press + 20, DOUBLE)},
             press + 600);

    const auto asked = ad_frames(p, "reward", "request");
    const auto granted = ad_frames(p, "reward", "granted");
    ASSERT_EQ(asked.size(), 1u) << "the press during the video is refused";
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_GE(granted[0] - asked[0], AD_SECONDS * FPS) << "paid after the video's length";
    EXPECT_EQ(p.count("Result_Ads_Complete"), 1);
    EXPECT_EQ(p.exit()["gold"], 2 * FIRST_RUN_GOLD);
    EXPECT_EQ(ad_frames(p, "reward", "closed").size(), 1u);
    EXPECT_FALSE(p.shown("DialogView/notice/panel/txt_info"));
}

TEST_F(AdsRun, DoubleWithNoVideoReadyPaysNothingAndShowsTheNotice) {
    const int press = 30 + RUN_TO_PAYOUT_FRAMES;
    const GameRun p =
        play({click_at(30, START_BUTTON), click_at(press, DOUBLE)}, press + 400, {"ad_fill=0"});

    EXPECT_EQ(ad_frames(p, "reward", "not_ready").size(), 1u);
    EXPECT_TRUE(ad_frames(p, "reward", "granted").empty());
    EXPECT_EQ(p.count("Result_Ads_Complete"), 0);
    EXPECT_EQ(p.exit()["gold"], 0);
    EXPECT_TRUE(p.shown("DialogView/notice/panel/txt_info"));
    // The payout is still on screen to collect.
    EXPECT_TRUE(p.shown("Canvas/Result/panel/txt_gold"));
}

TEST_F(AdsRun, RefusedVideoThenCollectPaysTheSingleAmount) {
    const int press = 30 + RUN_TO_PAYOUT_FRAMES;
    const GameRun p = play(
        {click_at(30, START_BUTTON), click_at(press, DOUBLE),
         click_at(press + 20, "DialogView/notice/panel/btn_ok"), click_at(press + 40, COLLECT)},
        press + 300, {"ad_fill=0"});
    EXPECT_EQ(p.exit()["gold"], FIRST_RUN_GOLD);
    EXPECT_FALSE(p.shown("DialogView/notice/panel/txt_info")) << "the notice closed";
}

class InterstitialRun : public AdsRun {
protected:
    // Each payout asks for an interstitial when its screen closes.
    GameRun payouts(int second_start, const std::vector<std::string>& settings = {}) {
        const int first = 30;
        return play({click_at(first, START_BUTTON), click_at(first + RUN_TO_PAYOUT_FRAMES, COLLECT),
                     click_at(second_start, START_BUTTON),
                     click_at(second_start + RUN_TO_PAYOUT_FRAMES, COLLECT)},
                    second_start + RUN_TO_PAYOUT_FRAMES + 300, settings);
    }
};

TEST_F(InterstitialRun, PayoutsFifteenSecondsApartMakeOneAttempt) {
    // The second run starts once the first payout's interstitial is over and the lobby is back.
    const GameRun p = payouts(30 + 15 * FPS);
    const auto attempts = ad_frames(p, "interstitial", "attempt");
    const auto refused = ad_frames(p, "interstitial", "refused");
    ASSERT_EQ(attempts.size(), 1u);
    ASSERT_FALSE(refused.empty());
    EXPECT_LT(refused.back() - attempts[0], 40 * FPS);
    EXPECT_EQ(ad_frames(p, "interstitial", "shown").size(), 1u);
    EXPECT_EQ(ad_frames(p, "interstitial", "closed").size(), 1u);
}

TEST_F(InterstitialRun, PayoutsFortySecondsOfGameTimeApartMakeTwo) {
    const GameRun p = payouts(30 + 41 * FPS);
    const auto attempts = ad_frames(p, "interstitial", "attempt");
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_GE(attempts[1] - attempts[0], 40 * FPS);
    EXPECT_EQ(ad_frames(p, "interstitial", "shown").size(), 2u);
}

// One show at a time: the perfect player's first run wins skins, and its payout's interstitial
// comes up as the result closes. The level-up show waits under the ad and then plays whole: the
// skin it ends on is selected (saved) a whole show after the ad closed, and the lobby comes after.
TEST_F(AdsRun, TheLevelUpShowWaitsForTheInterstitialAndPlaysWhole) {
    const GameRun p = play({}, 2600);
    const auto shown = ad_frames(p, "interstitial", "shown");
    const auto closed = ad_frames(p, "interstitial", "closed");
    ASSERT_EQ(shown.size(), 1u) << p.run.err;
    ASSERT_EQ(closed.size(), 1u);
    const int skins = p.exit()["player_lv"].get<int>();  // one per level left, from level 0
    ASSERT_GE(skins, 2) << "the first run should win several skins";
    const double show_seconds = LevelProduce::BOAT_ADD_EFFECT_TIME +
                                LevelProduce::BOAT_NEXT_SHOW_TIME * (skins - 1) +
                                LevelProduce::BOAT_LAST_SHOW_TIME;
    std::optional<int64_t> selected, ready;
    for (const Json& e : p.events) {
        const int64_t f = e["frame"];
        if (f <= closed[0]) continue;
        if (!selected && e["event"] == "save" && e["file"] == "game_0.bytes") selected = f;
        if (!ready && e["event"] == "state" && e["state"] == "kReady") ready = f;
    }
    ASSERT_TRUE(selected) << "the show never ended";
    EXPECT_GE(*selected - closed[0], static_cast<int64_t>(show_seconds * FPS) - 2)
        << "part of the show played under the ad";
    ASSERT_TRUE(ready);
    EXPECT_GE(*ready, *selected);
}

// The interval between interstitials is a setting and a key of the remote configuration, which
// wins over the setting. Payouts about 17 s apart: one attempt at the default 40 s (above), two
// at an interval of 10 s from either source.
TEST_F(InterstitialRun, TheIntervalComesFromTheSettingOrTheRemoteConfiguration) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        const char* config;  // served as the remote configuration; nullptr: no host
        size_t attempts;
    };
    const std::vector<Case> cases = {
        {"setting", {"ad_interval=10"}, nullptr, 2},
        {"remote configuration", {}, R"([{"ad_interval":10}])", 2},
        {"remote configuration as text", {}, R"([{"ad_interval":"10"}])", 2},
        {"remote configuration over the setting",
         {"ad_interval=3600"},
         R"([{"ad_interval":10}])",
         2},
        {"remote value out of range: the setting stays",
         {"ad_interval=10"},
         R"([{"ad_interval":-5}])",
         2},
        {"remote value out of range: the default stays", {}, R"([{"ad_interval":99999}])", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data_);
        LocalHttpPeer peer;
        std::vector<std::string> settings = c.settings;
        if (c.config) {
            for (const char* path : {"/Skiffrun/DEV/config.json", "/Skiffrun/LIVE/config.json"})
                peer.answer(path, LocalHttpPeer::Answer::with(200, c.config));
            settings.push_back("config_host=" + peer.url(""));
        }
        const GameRun p = payouts(30 + 15 * FPS, settings);
        EXPECT_EQ(ad_frames(p, "interstitial", "attempt").size(), c.attempts) << p.run.err;
        EXPECT_EQ(peer.requests().empty(), c.config == nullptr) << "the configuration asked for";
    }
}

TEST_F(AdsRun, TheBackKeyBelongsToTheAdWhileItIsUp) {
    // The payout's interstitial is up from about frame 455 for AD_SECONDS; in the lobby the back
    // key would otherwise ask to quit.
    const int collect = 30 + RUN_TO_PAYOUT_FRAMES;
    const auto back_at = [](int frame) { return Json{{"frame", frame}, {"back", true}}.dump(); };
    const std::vector<std::string> track = {click_at(30, START_BUTTON), click_at(collect, COLLECT)};
    std::vector<std::string> during = track;
    during.push_back(back_at(collect + 150));
    const GameRun covered = play(during, collect + 200);
    ASSERT_EQ(ad_frames(covered, "interstitial", "shown").size(), 1u);
    ASSERT_TRUE(ad_frames(covered, "interstitial", "closed").empty()) << "still up at the end";
    EXPECT_FALSE(covered.shown("Canvas/Quit/panel/txt_info"));

    fs::remove_all(data_);
    std::vector<std::string> after = track;
    after.push_back(back_at(collect + 75 + AD_SECONDS * FPS + 50));
    const GameRun lobby = play(after, collect + 75 + AD_SECONDS * FPS + 100);
    ASSERT_EQ(ad_frames(lobby, "interstitial", "closed").size(), 1u);
    EXPECT_TRUE(lobby.shown("Canvas/Quit/panel/txt_info"));
}

// The app left during a run and brought back: the run waits under the pause dialog, and no
// splash covers it, whether it was playing or already paused when the player left.
TEST_F(AdsRun, AReturnToTheForegroundDuringARunPausesItAndShowsNoSplash) {
    // The boot's splash is over by frame 212; the run starts after it.
    const int start = 230;
    const auto at = [](int frame, const char* key, bool value) {
        return Json{{"frame", frame}, {key, value}}.dump();
    };
    struct Case {
        const char* name;
        std::vector<std::string> track;
        int frames;
    };
    const Case cases[] = {
        {"left while playing",
         {click_at(start, START_BUTTON), at(start + 40, "focus", false),
          at(start + 50, "focus", true)},
         start + 300},
        {"left while paused, then resumed",
         {click_at(start, START_BUTTON), at(start + 20, "back", true),
          at(start + 40, "focus", false), at(start + 50, "focus", true),
          click_at(start + 100, "Canvas/Pause/panel/btn_resume")},
         start + 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data_);
        const GameRun r = play(c.track, c.frames);
        const auto splashes = ad_frames(r, "splash", "shown");
        EXPECT_EQ(splashes.size(), 1u) << "only the boot's splash";
        if (!splashes.empty()) {
            EXPECT_LT(splashes[0], BOOT_FRAMES + start);
        }
        EXPECT_EQ(ad_frames(r, "splash", "skipped").size(), 1u);
        EXPECT_EQ(r.count("Click_Pause"), 1);
        EXPECT_EQ(r.count("Game_Result"), 0) << "the run is not lost";
        EXPECT_EQ(r.states().back(), "kPlay");
        EXPECT_FALSE(r.shown("HouseAd/btn_close"));
    }
}

TEST_F(AdsRun, BotWithAdsTakesTheVideoAtEveryPayout) {
    // Two payouts, each followed by the interstitial the lobby waits for.
    const GameRun p = play({}, 4400, {"bot_ads=1"});
    const auto asked = ad_frames(p, "reward", "request");
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(ad_frames(p, "reward", "granted").size(), asked.size());
    EXPECT_EQ(p.count("Result_Ads_Complete"), static_cast<int>(asked.size()));
    EXPECT_EQ(p.count("Result_Choice"), static_cast<int>(asked.size())) << "never collected";
}

TEST_F(AdsRun, BotWithAdsCollectsWhenTheVideoIsRefused) {
    const GameRun p = play({}, 4000, {"bot_ads=1", "ad_fill=0"});
    EXPECT_GE(ad_frames(p, "reward", "not_ready").size(), 2u);
    EXPECT_EQ(p.count("Result_Ads_Complete"), 0);
    EXPECT_GE(p.count("Result_Choice"), 2);
    EXPECT_GT(p.exit()["gold"].get<int64_t>(), 0);
}

}  // namespace
