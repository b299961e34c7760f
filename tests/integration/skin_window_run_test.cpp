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
#include "child_process.h"
#include "data/nrbf_string_file.h"
#include "json_lines.h"
#include "platform/temp_folder.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

RunResult play_skins(const fs::path& data, const fs::path& out, int frames,
                     std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(BOOT_FRAMES + frames),
                                     "--data-dir", data.string(), "--seed", "11", "--events",
                                     (out / "events.jsonl").string(), "--dump-ui",
                                     (out / "ui.jsonl").string(),
                                     // unspent gold keeps the runs, and so the skins won, fixed
                                     "--set", "bot_shop=0",
                                     // and no house ads holding the player
                                     "--set", "ad_fill=0"};
    args.insert(args.end(), extra.begin(), extra.end());
    fs::create_directories(out);
    return run_skiffrun(args);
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

std::map<std::string, std::string> labels(const fs::path& out) {
    std::map<std::string, std::string> m;
    for (const Json& line : read_json_lines(out / "ui.jsonl")) {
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
    ASSERT_EQ(play_skins(data, dir / "1", 780, {"--bot", "ok"}).exit_code, 0);
    const Json first_exit = read_json_lines(dir / "1" / "events.jsonl").back();
    const int first_level = first_exit.at("player_lv");
    EXPECT_EQ(first_level, level_after(levels, 0, first_exit.at("best_dist").get<double>()));
    const RunResult second = play_skins(data, dir / "2", 1800, {"--bot", "perfect"});
    ASSERT_EQ(second.exit_code, 0) << second.err;
    const auto events = read_json_lines(dir / "2" / "events.jsonl");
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
    const fs::path track = dir / "track.jsonl";
    std::ofstream(track)
        << R"({"frame":108,"click":"Canvas/Lobby/btn_boat_select"})"  // boot + 30
        << "\n"
        << R"({"frame":148,"click":"Canvas/BoatSelect/window/scroll/content/boat_1"})"  // boot + 70
        << "\n";
    const RunResult third = play_skins(data, dir / "3", 100, {"--input", track.string()});
    ASSERT_EQ(third.exit_code, 0) << third.err;
    EXPECT_EQ(saved_selection(data), "1");
    const auto shown = labels(dir / "3");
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

}  // namespace
