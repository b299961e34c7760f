// The lobby's policy card on the real binary, headless, from an empty folder: it asks in the
// lobby without holding anything up, one box stores nothing, both store the agreement once in
// the preferences and the game record, and a later start does not ask again.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/nrbf_string_file.h"
#include "game_run.h"
#include "json_lines.h"
#include "platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* AGREE1 = "Canvas/Lobby/Policy/card/agree1";
constexpr const char* AGREE2 = "Canvas/Lobby/Policy/card/agree2";
constexpr const char* START = "Canvas/Lobby/btn_start";
constexpr int LOBBY_FRAMES = 60;  // of the game scene, long enough for the card to go once agreed
// No house ad over the lobby: the player's clicks go to the card.
const std::vector<std::string> NO_ADS = {"ad_fill=0"};

GameRun lobby(const TempFolder& dir, const std::vector<std::string>& track) {
    return GameRun::play(dir, BOOT_FRAMES + LOBBY_FRAMES, track, NO_ADS, "");
}

// A toggle of the dump: whether it is on; nothing when it is not listed.
std::optional<bool> toggle(const GameRun& r, const std::string& path) {
    for (const Json& l : r.ui) {
        if (l["path"] == path && l.contains("toggle")) return l["on"].get<bool>();
    }
    return std::nullopt;
}

// The preference store as the run left it; empty when nothing was ever saved.
Json prefs(const TempFolder& dir) {
    const fs::path file = dir / "data" / "prefs.json";
    return fs::exists(file) ? Json::parse(TempFolder::read(file)) : Json::object();
}

// The game record's first field is the agreement.
std::string record_agreement(const TempFolder& dir) {
    const auto text =
        NrbfStringFile::decode(TempFolder::read(dir / "data" / "game_0.bytes"), nullptr);
    std::stringstream in(text.value_or(""));
    std::string first;
    std::getline(in, first, ',');
    return first;
}

TEST(PolicyRun, OneBoxStoresNothingBothStoreTheAgreementOnceAndTheCardNeverReturns) {
    TempFolder dir;
    const GameRun one = lobby(dir, {click_at(10, AGREE1)});
    ASSERT_EQ(one.run.exit_code, 0) << one.run.err;
    EXPECT_EQ(toggle(one, AGREE1), std::optional<bool>(true));
    EXPECT_EQ(toggle(one, AGREE2), std::optional<bool>(false));
    EXPECT_TRUE(one.shown(START)) << "the card leaves the start button usable";
    EXPECT_TRUE(one.named("Agree_Policy").empty());
    EXPECT_FALSE(prefs(dir).contains("HLYPOLICY")) << prefs(dir).dump();
    EXPECT_EQ(record_agreement(dir), "0");

    // The next start asks again with both boxes clear; the second box ticked agrees, and the
    // locked boxes refuse the clicks on them (a refused scripted click fails the run, naming
    // its line) and send nothing more.
    const GameRun both = lobby(dir, {click_at(10, AGREE2), click_at(20, AGREE1),
                                     click_at(22, AGREE1), click_at(24, AGREE2)});
    EXPECT_EQ(both.run.exit_code, 1) << both.run.err;
    for (const char* line : {"track.jsonl:3 ", "track.jsonl:4 "}) {
        const size_t at = both.run.err.find(line);
        ASSERT_NE(at, std::string::npos) << both.run.err;
        EXPECT_NE(both.run.err.find("is not interactable", at), std::string::npos) << both.run.err;
    }
    EXPECT_EQ(both.run.err.find("track.jsonl:2 "), std::string::npos) << both.run.err;
    const auto agreed = both.named("Agree_Policy");
    ASSERT_EQ(agreed.size(), 1u);
    EXPECT_GT(agreed[0]["frame"].get<int>(), BOOT_FRAMES + 20) << "not at the first box";
    EXPECT_EQ(prefs(dir)["HLYPOLICY"], 1);
    EXPECT_EQ(record_agreement(dir), "1");
    EXPECT_FALSE(toggle(both, AGREE1).has_value() || toggle(both, AGREE2).has_value())
        << "the card went";
    EXPECT_FALSE(both.shown("Canvas/Lobby/Policy/card/txt_info"));

    const GameRun later = lobby(dir, {});
    ASSERT_EQ(later.run.exit_code, 0) << later.run.err;
    EXPECT_FALSE(later.shown("Canvas/Lobby/Policy/card/txt_info")) << "asked again";
    EXPECT_TRUE(later.named("Agree_Policy").empty());
    EXPECT_EQ(record_agreement(dir), "1");
}

TEST(PolicyRun, ARunStartsWithoutAnAnswerAndTheCardStaysOutOfTheRunAndTheSkinWindow) {
    const struct {
        const char* name;
        const char* click;
        const char* then_shown;  // what is up instead
    } cases[] = {
        {"a run", START, "Canvas/InGame/btn_pause"},
        {"the skin window", "Canvas/Lobby/btn_boat_select", "Canvas/BoatSelect/window/btn_close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const GameRun r = lobby(dir, {click_at(10, c.click)});
        ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
        EXPECT_TRUE(r.shown(c.then_shown));
        EXPECT_FALSE(toggle(r, AGREE1).has_value() || toggle(r, AGREE2).has_value());
        EXPECT_FALSE(r.shown("Canvas/Lobby/Policy/card/txt_info"));
        EXPECT_TRUE(r.named("Agree_Policy").empty());
        EXPECT_FALSE(prefs(dir).contains("HLYPOLICY"));
    }
}

}  // namespace
