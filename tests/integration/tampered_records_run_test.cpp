// The real binary on records a player edited: gold at the end of its range, levels outside the
// tables, a negative run count, a best that is not a number. Each run ends with a warning line
// or plays on as a player would expect, and nothing read is lost.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot_frames.h"
#include "core/formula.h"
#include "data/game_save_data.h"
#include "data/nrbf_string_file.h"
#include "data/save_data.h"
#include "game_run.h"
#include "platform/temp_folder.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int64_t MAX_GOLD = std::numeric_limits<int64_t>::max();
constexpr int MIN_INT = std::numeric_limits<int>::min();

void write_records(const fs::path& data, const SaveData& usr, const GameSaveData& game) {
    fs::create_directories(data);
    std::ofstream(data / "usr_0.bytes", std::ios::binary)
        << NrbfStringFile::encode(usr.serialize_string());
    std::ofstream(data / "game_0.bytes", std::ios::binary)
        << NrbfStringFile::encode(game.serialize_string());
}

template <class Record>
Record read_record(const fs::path& file) {
    std::string error;
    const auto text = NrbfStringFile::decode(TempFolder::read(file), &error);
    Record r;
    EXPECT_TRUE(text && r.deserialize_string(*text, &error)) << file << ": " << error;
    return r;
}

Json shipped_levels() {
    std::ifstream in(fs::path(SKIFFRUN_TEST_DIR) / ".." / "resources" / "Json" /
                     "JSONlevel_object.json");
    return Json::parse(in);
}

Json last_level_row() {
    return shipped_levels().back();
}

// The level a run of `dist` metres reaches from level 0: it passes every threshold it beats.
int level_after_zero(double dist) {
    const Json levels = shipped_levels();
    int level = 0;
    while (level + 1 < static_cast<int>(levels.size()) &&
           dist > levels.at(level).at("distance").get<double>()) {
        ++level;
    }
    return level;
}

GameRun play_tampered(const TempFolder& dir, const std::string& bot, int frames) {
    // The records under test, not what the shop would make of them, nor the house ads, which
    // would hold the player.
    return GameRun::play(dir, BOOT_FRAMES + frames, {}, {"bot_shop=0", "ad_fill=0"}, bot);
}

struct Row {
    const char* name;
    std::function<void(SaveData&, GameSaveData&)> tamper;
    const char* warning;  // the line the run prints about it
    int frames;           // one whole run and its payout
    std::function<void(const GameRun&, const SaveData& saved)> check;
};

TEST(TamperedRecordsRun, EachPlaysOnWithAWarningAndKeepsWhatWasRead) {
    const std::vector<Row> rows = {
        {"gold at the top of its range",
         [](SaveData& u, GameSaveData& g) {
             u.gold_ = MAX_GOLD;
             g.tutorial_play_cnt_ = 1;
         },
         "beyond the gold range", 1300,
         [](const GameRun& p, const SaveData& saved) {
             EXPECT_EQ(p.exit()["gold"].get<int64_t>(), MAX_GOLD);
             EXPECT_EQ(saved.gold_, MAX_GOLD) << "a full purse stays full";
         }},
        {"a level above the level table",
         [](SaveData& u, GameSaveData& g) {
             u.player_lv_ = 999;
             g.tutorial_play_cnt_ = 1;
         },
         "player level 999 is outside its table",
         1820,  // the top level's gears make a long run: its payout comes at frame 1754
         [](const GameRun& p, const SaveData& saved) {
             // Played as the last of the shipped levels: its gold bonus, and 100 gold a
             // balanced landing per level from 1.
             const Json last = last_level_row();
             const float best = p.exit()["best_dist"];
             EXPECT_EQ(saved.gold_,
                       Formula::gold_by_dist(last.at("currency").get<float>(), best) +
                           100 * (last.at("level").get<int>() + 1) * p.balanced_landings());
             EXPECT_EQ(saved.player_lv_, 999);
         }},
        {"a negative level",
         [](SaveData& u, GameSaveData& g) {
             u.player_lv_ = -1;
             g.tutorial_play_cnt_ = 1;
         },
         "player level -1 is outside its table", 1300,
         [](const GameRun& p, const SaveData& saved) {
             const float best = p.exit()["best_dist"];
             EXPECT_EQ(saved.gold_,
                       Formula::gold_by_dist(0.0f, best) + 100 * p.balanced_landings());
             EXPECT_GE(level_after_zero(best), 1) << "the run passed no level";
             EXPECT_EQ(saved.player_lv_, level_after_zero(best)) << "the run rose from level 0";
         }},
        {"the smallest level there is",
         [](SaveData& u, GameSaveData& g) {
             u.player_lv_ = MIN_INT;
             u.speed_lv_ = MIN_INT;
             g.tutorial_play_cnt_ = 1;
         },
         "player level -2147483648 is outside its table", 1300,
         [](const GameRun& p, const SaveData& saved) {
             // Landings pay as level 0 would: 100 each, not minus two hundred billion.
             EXPECT_GE(saved.gold_, 100 * p.balanced_landings());
             EXPECT_EQ(saved.player_lv_, level_after_zero(p.exit()["best_dist"].get<double>()));
             EXPECT_EQ(saved.speed_lv_, MIN_INT) << "not changed by the player: kept as read";
         }},
        {"an infinite best",
         [](SaveData& u, GameSaveData& g) {
             u.best_dist_ = std::numeric_limits<float>::infinity();
             g.tutorial_play_cnt_ = 1;
         },
         "best distance inf is not a finite number", 1300,
         [](const GameRun& p, const SaveData& saved) {
             EXPECT_EQ(p.count("High_Score"), 1) << "the record can be beaten again";
             EXPECT_TRUE(std::isfinite(saved.best_dist_));
             EXPECT_GT(saved.best_dist_, 0.0f);
             const std::string ui = TempFolder::read(p.folder / "ui.jsonl");
             EXPECT_EQ(ui.find("-9223372036854775808"), std::string::npos) << ui;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        SaveData usr;
        GameSaveData game;
        row.tamper(usr, game);
        write_records(dir / "data", usr, game);
        const GameRun p = play_tampered(dir, "perfect", row.frames);
        ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
        ASSERT_EQ(p.count("Result_Choice"), 1);
        EXPECT_NE(p.run.err.find(row.warning), std::string::npos) << p.run.err;
        const auto saved = read_record<SaveData>(dir / "data" / "usr_0.bytes");
        EXPECT_EQ(saved.gold_, p.exit()["gold"].get<int64_t>());
        row.check(p, saved);
    }
}

TEST(TamperedRecordsRun, ANegativeRunCountPaysTheFirstRunGiftOnce) {
    TempFolder dir;
    GameSaveData game;
    game.tutorial_play_cnt_ = -5;
    write_records(dir / "data", SaveData{}, game);

    const GameRun first = play_tampered(dir, "ok", 780);
    ASSERT_EQ(first.run.exit_code, 0) << first.run.err;
    ASSERT_EQ(first.count("Result_Choice"), 1);
    EXPECT_NE(first.run.err.find("run count -5 is negative"), std::string::npos) << first.run.err;
    const int64_t gold1 = first.exit()["gold"];
    EXPECT_EQ(gold1, 1000 + 100 * first.balanced_landings());
    EXPECT_EQ(read_record<GameSaveData>(dir / "data" / "game_0.bytes").tutorial_play_cnt_, 1);

    const GameRun second = play_tampered(dir, "ok", 780);
    ASSERT_EQ(second.run.exit_code, 0) << second.run.err;
    ASSERT_EQ(second.count("Result_Choice"), 1);
    const int64_t paid = second.exit()["gold"].get<int64_t>() - gold1;
    EXPECT_LT(paid - 100 * second.balanced_landings(), 1000) << "a short run pays by distance";
}

}  // namespace
