// The skin window and the level-up show on the real binary: a run that passes a level shows the
// won skin and chooses it; a scripted player then opens the window and picks another skin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot_frames.h"
#include "data/nrbf_string_file.h"
#include "game_run.h"
#include "platform/temp_folder.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

GameRun play_skins(const TempFolder& dir, int frames, const std::vector<std::string>& track,
                   const std::string& bot) {
    // Unspent gold keeps the runs, and so the skins won, fixed; and no house ads hold the player.
    return GameRun::play(dir, BOOT_FRAMES + frames, track, {"bot_shop=0", "ad_fill=0"}, bot);
}

// The selected skin as the game record saves it: the field before the skin list.
std::string saved_selection(const fs::path& data) {
    const auto text = NrbfStringFile::decode(TempFolder::read(data / "game_0.bytes"), nullptr);
    std::vector<std::string> fields;
    std::stringstream in(text.value_or(""));
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    for (size_t i = 1; i < fields.size(); ++i) {
        if (fields[i].rfind("Skin|", 0) == 0) return fields[i - 1];
    }
    return "<no skin list>";
}

// The rows of a shipped table.
Json skin_table(const std::string& name) {
    std::ifstream in(fs::path(SKIFFRUN_TEST_DIR) / ".." / "resources" / "Json" / (name + ".json"));
    return Json::parse(in);
}

// The level a run of `dist` metres reaches from `level`: it passes every threshold it beats.
int level_after(const Json& levels, int level, double dist) {
    const int last = static_cast<int>(levels.size()) - 1;
    while (level < last && dist > levels.at(level).at("distance").get<double>()) ++level;
    return level;
}

std::map<std::string, std::string> labels(const GameRun& r) {
    std::map<std::string, std::string> m;
    for (const Json& line : r.ui) {
        if (line.contains("text")) m[line["path"]] = line["text"];  // buttons are listed too
    }
    return m;
}

TEST(SkinWindowRun, ALevelUpShowsTheSkinWonChoosesItAndTheWindowThenChangesIt) {
    TempFolder dir;
    const fs::path data = dir / "data";
    const Json levels = skin_table("JSONlevel_object");
    // A short first run, then a long one that passes at least one more level; the levels it
    // reaches and the skins they hand out come from the shipped thresholds.
    const GameRun first = play_skins(dir, 780, {}, "ok");
    ASSERT_EQ(first.run.exit_code, 0) << first.run.err;
    const Json first_exit = first.exit();
    const int first_level = first_exit.at("player_lv");
    EXPECT_EQ(first_level, level_after(levels, 0, first_exit.at("best_dist").get<double>()));
    const GameRun second = play_skins(dir, 1800, {}, "perfect");
    ASSERT_EQ(second.run.exit_code, 0) << second.run.err;
    const auto& events = second.events;
    const int level = events.back().at("player_lv");
    EXPECT_EQ(level, level_after(levels, first_level, events.back().at("best_dist").get<double>()));
    ASSERT_GT(level, first_level) << "the long run passed no level";
    ASSERT_LT(level + 1, 31) << "the run left no skin locked";
    int high_score_frame = -1;
    int reset_frame = -1;
    int ready_after_show = -1;
    for (const Json& e : events) {
        if (e["event"] == "High_Score") high_score_frame = e["frame"];
        if (high_score_frame < 0 || e["event"] != "state") continue;
        if (e["state"] == "kResetPlay" && reset_frame < 0) reset_frame = e["frame"];
        if (e["state"] == "kReady" && reset_frame >= 0 && ready_after_show < 0) {
            ready_after_show = e["frame"];
        }
    }
    ASSERT_GE(high_score_frame, 0);
    ASSERT_GE(ready_after_show, 0) << "the session left the show";
    // 3.2 s of opening effect and at least 2.0 s of boats, at 50 frames a second.
    EXPECT_GE(ready_after_show - reset_frame, 260);
    // The skin of the last level passed is chosen.
    const int won = levels.at(level - 1).at("reward_boat_id");
    EXPECT_EQ(saved_selection(data), std::to_string(won));

    // A person opens the window, reads it and chooses the starter again.
    const GameRun third =
        play_skins(dir, 100,
                   {R"({"frame":30,"click":"Canvas/Lobby/btn_boat_select"})",
                    R"({"frame":70,"click":"Canvas/BoatSelect/window/scroll/content/boat_1"})"},
                   "");
    ASSERT_EQ(third.run.exit_code, 0) << third.run.err;
    EXPECT_EQ(saved_selection(data), "1");
    const auto shown = labels(third);
    const std::string tiles = "Canvas/BoatSelect/window/scroll/content/";
    // Levels are shown from 1; skins 2 to level + 1 are won, the next tile names its level.
    EXPECT_EQ(shown.at("Canvas/BoatSelect/level_info/txt_level"), std::to_string(level + 1));
    EXPECT_EQ(shown.at(tiles + "boat_1/txt_desc"), "Skiff");
    EXPECT_EQ(shown.at(tiles + "boat_2/txt_desc"), "Dinghy");
    EXPECT_EQ(shown.at(tiles + "boat_" + std::to_string(won) + "/txt_desc"),
              skin_table("JSONboat_list").at(won - 1).at("name"));
    const std::string locked = std::to_string(level + 2);
    EXPECT_EQ(shown.at(tiles + "boat_" + locked + "/txt_desc"), "LEVEL " + locked);
    EXPECT_EQ(shown.at(tiles + "boat_31/txt_desc"), "LEVEL 31");
    EXPECT_EQ(shown.count("Canvas/Lobby/btn_start/caption"), 0u)
        << "hidden while the window is open";
}

TEST(SkinWindowRun, AWindowClosedByItsButtonLeavesTheBackKeyToPauseTheNextRun) {
    TempFolder dir;
    const std::vector<std::string> track = {
        R"({"frame":20,"click":"Canvas/Lobby/btn_boat_select"})",
        R"({"frame":60,"click":"Canvas/BoatSelect/window/btn_close"})",
        R"({"frame":90,"click":"Canvas/Lobby/btn_start"})", R"({"frame":130,"back":true})"};
    const GameRun r = play_skins(dir, 200, track, "");
    ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
    EXPECT_EQ(r.count("Click_Pause"), 1) << "back pauses the run";
    EXPECT_EQ(r.count("Gameover_Reason"), 0);
    EXPECT_EQ(r.states().back(), "kPlay");
    EXPECT_TRUE(r.shown("Canvas/Pause/panel/btn_resume"));
    EXPECT_FALSE(r.shown("Canvas/BoatSelect/level_info/txt_level")) << "the window stays shut";
}

// A player whose level is below the skins owned (here lowered by the cheat panel) passes a level
// whose skin is already theirs: nothing is won, shown or chosen again.
TEST(SkinWindowRun, PassingALevelWhoseSkinIsOwnedWinsNothingAgain) {
    TempFolder dir;
    const std::string cheat = "Canvas/Lobby/Cheat/";
    const GameRun lowered =
        GameRun::play(dir, BOOT_FRAMES + 60,
                      {click_at(30, cheat + "btn_open"), click_at(40, cheat + "group/btn_level_up"),
                       click_at(41, cheat + "group/btn_level_down")},
                      {"cheat_panel=1", "ad_fill=0"}, "");
    ASSERT_EQ(lowered.run.exit_code, 0) << lowered.run.err;
    ASSERT_EQ(lowered.exit()["player_lv"], 0);

    const GameRun r = play_skins(dir, 1100, {}, "ok");
    ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
    const Json levels = skin_table("JSONlevel_object");
    ASSERT_EQ(level_after(levels, 0, r.best_dist()), 1) << "the run passes level 0 only";
    ASSERT_EQ(r.exit()["player_lv"], 1);
    // No level-up show: the lobby comes back on the frame after the reset.
    int reset = -1;
    int ready = -1;
    for (const Json& e : r.named("state")) {
        if (e["state"] == "kResetPlay" && reset < 0) reset = e["frame"];
        if (e["state"] == "kReady" && reset >= 0 && ready < 0) ready = e["frame"];
    }
    ASSERT_GE(reset, 0);
    EXPECT_EQ(ready, reset + 1);
    EXPECT_EQ(saved_selection(dir / "data"), "1") << "the starter stays chosen";
    const auto text =
        NrbfStringFile::decode(TempFolder::read(dir / "data" / "game_0.bytes"), nullptr);
    EXPECT_NE(text.value_or("").find("Skin|2|1|2,"), std::string::npos) << text.value_or("");
}

}  // namespace
