// Whole sessions of the real binary, headless, played by the built-in player or an input track
// on a fresh data folder; checked through the event log, the save files and the UI dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot_frames.h"
#include "core/exit_time.h"
#include "core/formula.h"
#include "data/nrbf_string_file.h"
#include "engine/platform/clock.h"
#include "game_run.h"
#include "platform/temp_folder.h"

namespace {

using Json = nlohmann::ordered_json;

// Where the first event of that name is; past the end when there is none.
size_t position(const GameRun& s, const std::string& name) {
    const int at = s.first(name);
    return at < 0 ? s.events.size() : static_cast<size_t>(at);
}

int count_param(const GameRun& s, const std::string& name, const std::string& key,
                const std::string& value) {
    int n = 0;
    for (const Json& e : s.named(name)) n += e["params"][key] == value ? 1 : 0;
    return n;
}

GameRun play_session(const TempFolder& dir, const std::string& bot, int frames,
                     const std::vector<std::string>& track = {}) {
    // No house ads: these runs count frames of play.
    return GameRun::play(dir, BOOT_FRAMES + frames, track, {"ad_fill=0"}, bot);
}

// The comma-separated fields of a save file.
std::vector<std::string> record_fields(const std::filesystem::path& file) {
    std::string error;
    const auto text = NrbfStringFile::decode(TempFolder::read(file), &error);
    EXPECT_TRUE(text.has_value()) << file << ": " << error;
    std::vector<std::string> fields;
    std::stringstream in(text.value_or(""));
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    return fields;
}

int64_t saved_gold(const std::filesystem::path& data) {
    const auto fields = record_fields(data / "usr_0.bytes");
    return fields.empty() ? -1 : std::stoll(fields[0]);
}

// The rows of a shipped table.
Json session_table(const std::string& name) {
    std::ifstream in(std::filesystem::path(SKIFFRUN_TEST_DIR) / ".." / "resources" / "Json" /
                     (name + ".json"));
    return Json::parse(in);
}

// Gold the built-in player spent in the shop: each "Game_Upgrade" buys the next level of its
// kind at the shipped ladder's price, from level 0 (a new player).
int64_t spent_on_upgrades(const GameRun& s) {
    const std::filesystem::path tables =
        std::filesystem::path(SKIFFRUN_TEST_DIR) / ".." / "resources" / "Json";
    const std::map<std::string, std::string> files = {{"kSpeed", "JSONlv_speed.json"},
                                                      {"kBoost", "JSONlv_boost.json"},
                                                      {"kBounce", "JSONlv_bounce.json"},
                                                      {"kOfflineGold", "JSONlv_offline.json"}};
    std::map<std::string, int> level;
    int64_t spent = 0;
    for (const Json& e : s.named("Game_Upgrade")) {
        const std::string kind = e["params"]["Upgrade"];
        std::ifstream in(tables / files.at(kind));
        spent += Json::parse(in).at(level[kind]++).at("gold_cost").get<int64_t>();
    }
    return spent;
}

TEST(SessionRun, APerfectPlayerGoesThroughEveryStateAndReplaysExactly) {
    TempFolder a;
    const GameRun s = play_session(a, "perfect", 6000);
    ASSERT_EQ(s.run.exit_code, 0) << s.run.err;
    ASSERT_FALSE(s.events.empty());

    // One whole run, lobby to lobby, in the session's order.
    const std::vector<std::string> one_run = {"kLoading",  "kReady",  "kStart",     "kPlay",
                                              "kInputEnd", "kResult", "kResetPlay", "kReady"};
    const auto states = s.states();
    ASSERT_GE(states.size(), one_run.size());
    EXPECT_TRUE(std::equal(one_run.begin(), one_run.end(), states.begin()));
    EXPECT_GE(s.named("Game_Start").size(), 2u) << "plays run after run";

    // The run's analytics in the order they happen.
    const size_t start = position(s, "Game_Start");
    const size_t gear = position(s, "Game_Gear");
    const size_t result = position(s, "Game_Result");
    const size_t reason = position(s, "Gameover_Reason");
    const size_t choice = position(s, "Result_Choice");
    EXPECT_LT(start, gear);
    EXPECT_LT(gear, std::min(result, reason));
    EXPECT_LT(std::max(result, reason), choice);
    EXPECT_LT(choice, s.events.size());
    for (const Json& g : s.named("Game_Gear")) EXPECT_EQ(g["params"]["GearGrade"], "kPerfect");

    const Json& exit = s.exit();
    EXPECT_EQ(exit["event"], "exit");
    EXPECT_EQ(exit["frame"], BOOT_FRAMES + 6000);
    // The welcome gold is spent in the shop between runs; what is left is saved.
    EXPECT_GE(exit["gold"].get<int64_t>() + spent_on_upgrades(s), 1000);
    EXPECT_FALSE(s.named("Game_Upgrade").empty());
    EXPECT_EQ(saved_gold(a / "data"), exit["gold"].get<int64_t>());

    TempFolder b;
    const GameRun again = play_session(b, "perfect", 6000);
    ASSERT_EQ(again.run.exit_code, 0) << again.run.err;
    EXPECT_EQ(TempFolder::read(a / "events.jsonl"), TempFolder::read(b / "events.jsonl"));
}

TEST(SessionRun, TheFirstRunPaysTheWelcomeGoldTheNextPaysByDistanceAndANewBestLevelsUp) {
    TempFolder dir;
    const auto data = dir / "data";
    // A short first run: taps the moment the gauge runs, lands where it falls.
    const GameRun first = play_session(dir, "ok", 780);
    ASSERT_EQ(first.run.exit_code, 0) << first.run.err;
    ASSERT_EQ(first.named("Result_Choice").size(), 1u);
    const int64_t gold1 = first.exit()["gold"];
    EXPECT_EQ(gold1, 1000 + 100 * first.balanced_landings());
    EXPECT_EQ(saved_gold(data), gold1);
    // The shipped thresholds say how far the first run rose (a level needs more than its
    // threshold).
    const Json levels = session_table("JSONlevel_object");
    const double first_best = first.exit()["best_dist"];
    int first_level = 0;
    while (first_level + 1 < static_cast<int>(levels.size()) &&
           first_best > levels.at(first_level).at("distance").get<double>()) {
        ++first_level;
    }
    EXPECT_EQ(first.exit()["player_lv"], first_level);
    const Json& row = levels.at(first_level);

    // A longer second run in the same folder, after the player has spent the welcome gold in
    // the shop, beats it and passes the next level. The session ends early in the next run,
    // after the player has shopped again and before that run pays anything.
    const GameRun second = play_session(dir, "perfect", 2400);
    ASSERT_EQ(second.run.exit_code, 0) << second.run.err;
    ASSERT_EQ(second.named("High_Score").size(), 1u);
    const float best = second.exit()["best_dist"];
    ASSERT_GT(best, row.at("distance").get<float>());
    const size_t choice = position(second, "Result_Choice");
    ASSERT_FALSE(second.named("Game_Upgrade").empty());
    ASSERT_LT(position(second, "Game_Upgrade"), position(second, "Game_Start"));
    const int64_t paid = second.exit()["gold"].get<int64_t>() - gold1 + spent_on_upgrades(second);
    // The run pays the gold bonus of the level it started from; its landings pay 100 gold per
    // level from 1.
    EXPECT_EQ(paid, Formula::gold_by_dist(row.at("currency").get<float>(), best) +
                        100 * (first_level + 1) * second.balanced_landings(0, choice));
    const int level = second.exit()["player_lv"];
    EXPECT_GT(level, first_level);
    // Level 0's reward skin (2) is owned and saved.
    const auto game = record_fields(data / "game_0.bytes");
    ASSERT_GE(game.size(), 8u);
    EXPECT_EQ(game[7].rfind("Skin|", 0), 0u) << game[7];
    EXPECT_NE((game[7] + "|").find("|2|"), std::string::npos) << game[7];
    EXPECT_EQ(count_param(
                  second, "High_Score", "Level_Dist",
                  std::to_string(level) + ":" +
                      [&] {
                          std::ostringstream o;
                          o.setf(std::ios::fixed);
                          o.precision(1);
                          o << best;
                          return o.str();
                      }()),
              1);

    // The top panel shows the saved gold at exit.
    bool gold_label = false;
    for (const Json& line : second.ui) {
        if (line["path"] == "Canvas/Top/gold/txt_gold") {
            gold_label = true;
            const std::string shown = line["text"];
            std::string digits;
            std::copy_if(shown.begin(), shown.end(), std::back_inserter(digits), ::isdigit);
            EXPECT_EQ(digits, std::to_string(second.exit()["gold"].get<int64_t>())) << shown;
        }
    }
    EXPECT_TRUE(gold_label);
}

TEST(SessionRun, AGaugeLeftToRunOutBreaksTheBoatAndRepeatedRunsAreNoNewBest) {
    TempFolder dir;
    const GameRun s = play_session(dir, "idle", 1300);
    ASSERT_EQ(s.run.exit_code, 0) << s.run.err;
    EXPECT_TRUE(s.named("Game_Gear").empty());
    EXPECT_TRUE(s.named("Game_Landing").empty());
    EXPECT_TRUE(s.named("state").size() > 0);
    const auto reasons = s.named("Gameover_Reason");
    ASSERT_GE(reasons.size(), 3u);
    for (const Json& r : reasons) EXPECT_EQ(r["params"]["GameoverReason"], "Destroy");
    for (const auto& st : s.states()) EXPECT_NE(st, "kInputEnd");
    // Each idle run ends exactly where the first did: only the first is a best, and the later
    // ones save nothing before their payout.
    EXPECT_EQ(s.named("High_Score").size(), 1u);
    const size_t second_result = [&] {
        size_t seen = 0;
        for (size_t i = 0; i < s.events.size(); ++i) {
            if (s.events[i]["event"] == "Game_Result" && ++seen == 2) return i;
        }
        return s.events.size();
    }();
    ASSERT_LT(second_result + 1, s.events.size());
    EXPECT_NE(s.events[second_result + 1]["event"], "save");
    EXPECT_EQ(s.exit()["player_lv"], 0);
}

TEST(SessionRun, TimeAwayIsPaidThroughTheResultScreenOnceTheLobbyIsReached) {
    TempFolder dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    const int64_t half_hour_ago =
        eng::Clock::local_now_ticks() - 1800 * eng::Clock::TICKS_PER_SECOND;
    const Json prefs = {{"exit_time", ExitTime::format(half_hour_ago)}};
    std::ofstream(data / "prefs.json") << prefs.dump();

    // The player reads the reward for 40 frames, collects it, and is still in the lobby at 60.
    const GameRun s = play_session(dir, "perfect", 60);
    ASSERT_EQ(s.run.exit_code, 0) << s.run.err;
    const auto choices = s.named("Offline_Rewards_Choice");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0]["params"]["Choice"], "Collect");
    // Half of the hour's cap of 100 at offline level 0.
    EXPECT_EQ(s.exit()["gold"], 50);
    EXPECT_EQ(saved_gold(data), 50);
    EXPECT_TRUE(s.named("Result_Choice").empty());

    // Leaving wrote a fresh time; coming back at once pays nothing and shows nothing.
    const GameRun back = play_session(dir, "perfect", 60);
    ASSERT_EQ(back.run.exit_code, 0) << back.run.err;
    EXPECT_TRUE(back.named("Offline_Rewards_Choice").empty());
    EXPECT_EQ(back.exit()["gold"], 50);
}

TEST(SessionRun, AnUnreadableLeavingTimeIsConsumedAndPaysNothing) {
    TempFolder dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"exit_time": "yesterday-ish"})";
    const GameRun s = play_session(dir, "", 10);
    ASSERT_EQ(s.run.exit_code, 0) << s.run.err;
    EXPECT_NE(s.run.err.find("yesterday-ish"), std::string::npos) << s.run.err;
    EXPECT_TRUE(s.named("Offline_Rewards_Choice").empty());
    EXPECT_EQ(s.exit()["gold"], 0);
}

TEST(SessionRun, FocusAndQuitAreLoggedAndAnUnknownPlayerIsAUsageError) {
    TempFolder dir;
    const GameRun s = play_session(dir, "", 100,
                                   {R"({"frame":5,"focus":false})", R"({"frame":6,"focus":true})",
                                    R"({"frame":9,"quit":true})"});
    ASSERT_EQ(s.run.exit_code, 0) << s.run.err;
    ASSERT_EQ(s.named("App_Pause").size(), 1u);
    ASSERT_EQ(s.named("App_Close").size(), 1u);
    EXPECT_EQ(s.exit()["event"], "exit");
    EXPECT_EQ(s.exit()["frame"], BOOT_FRAMES + 10);
    EXPECT_NE(TempFolder::read(dir / "data" / "prefs.json").find("exit_time"), std::string::npos);

    const RunResult bad = run_skiffrun({"--headless", "--frames", "3", "--bot", "genius"});
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_NE(bad.err.find("genius"), std::string::npos) << bad.err;
}

}  // namespace
