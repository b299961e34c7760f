// The built-in player's shopping between runs, on the real binary from an empty data folder:
// the upgrades it buys are logged and saved, and they carry its later runs farther.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "game_run.h"
#include "json_lines.h"
#include "platform/temp_folder.h"

namespace {

using Json = nlohmann::ordered_json;

// "High_Score" carries "level:distance".
float best_of(const Json& high_score) {
    const std::string v = high_score["params"]["Level_Dist"];
    return std::stof(v.substr(v.find(':') + 1));
}

TEST(BotShopRun, APerfectPlayerBuysUpgradesAndItsLaterRunsGoFarther) {
    TempFolder dir;
    const auto events_file = dir / "ev.jsonl";
    const RunResult r =
        run_skiffrun({"--headless", "--bot", "perfect", "--frames", "60000", "--data-dir",
                      (dir / "data").string(), "--events", events_file.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<Json> events = read_json_lines(events_file);
    ASSERT_FALSE(events.empty());

    std::vector<std::string> bought;
    std::vector<float> bests;
    bool boost_first = false;
    for (const Json& e : events) {
        if (e["event"] == "Game_Upgrade") {
            // The first-boost offer comes up after the first run and is accepted first.
            if (bought.empty()) boost_first = e["params"]["Upgrade"] == "kBoost";
            bought.push_back(e["params"]["Upgrade"]);
        }
        if (e["event"] == "High_Score") bests.push_back(best_of(e));
    }
    EXPECT_TRUE(boost_first);
    ASSERT_GE(bought.size(), 4u);
    ASSERT_GE(bests.size(), 2u);
    EXPECT_GT(bests.back(), bests.front() * 2.0f) << "runs after shopping go farther";

    const Json& exit = events.back();
    ASSERT_EQ(exit["event"], "exit");
    for (const char* level : {"speed_lv", "boost_lv", "bounce_lv", "offline_lv"}) {
        EXPECT_GT(exit[level].get<int>(), 0) << level;
    }
    // Every purchase is saved as it happens.
    int saves_after_upgrades = 0;
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        const bool upgrade = events[i]["event"] == "Game_Upgrade";
        saves_after_upgrades +=
            upgrade && events[i + 1]["event"] == "save" && events[i + 1]["file"] == "usr_0.bytes";
    }
    EXPECT_EQ(saves_after_upgrades, static_cast<int>(bought.size()));
}

TEST(BotShopRun, APlayerThatDoesNotShopClosesTheBoostOfferAndPlaysOn) {
    TempFolder dir;
    const GameRun r = GameRun::play(dir, 8000, {}, {"bot_shop=0", "ad_fill=0"}, "perfect");
    ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
    EXPECT_EQ(r.count("Game_Upgrade"), 0);
    const auto reasons = r.named("Gameover_Reason");
    ASSERT_GE(reasons.size(), 3u) << "the offer comes up after the first run";
    // A run started under the offer would have its taps blocked and break on the gauge.
    for (const Json& e : reasons) EXPECT_EQ(e["params"]["GameoverReason"], "Arrive");
}

}  // namespace
