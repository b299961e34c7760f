// The dialogs and the back key on the real binary, headless: input tracks press back and click
// dialog buttons; the event log, the UI dump and the save files say what happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

constexpr const char* START_CLICK = R"({"frame":30,"click":"Canvas/Lobby/btn_start"})";
constexpr const char* PAUSE_AT_100 = R"({"frame":100,"back":true})";
constexpr const char* RESUME = "Canvas/Pause/panel/btn_resume";
constexpr const char* HOME = "Canvas/Pause/panel/btn_home";

std::string back_at(int frame) {
    return Json{{"frame", frame}, {"back", true}}.dump();
}

struct DialogsPlay {
    RunResult result;
    std::vector<Json> events;
    std::vector<Json> ui;

    const Json& exit() const { return events.back(); }
    int count(const std::string& name) const {
        int n = 0;
        for (const Json& e : events) n += e["event"] == name ? 1 : 0;
        return n;
    }
    std::vector<std::string> states() const {
        std::vector<std::string> out;
        for (const Json& e : events) {
            if (e["event"] == "state") out.push_back(e["state"]);
        }
        return out;
    }
    bool has_button(const std::string& path) const {
        for (const Json& l : ui) {
            if (l["path"] == path && l.contains("button")) return true;
        }
        return false;
    }
    bool mentions(const std::string& prefix) const {
        for (const Json& l : ui) {
            if (l["path"].get<std::string>().rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    bool saved(const std::string& file) const {
        for (const Json& e : events) {
            if (e["event"] == "save" && e["file"] == file) return true;
        }
        return false;
    }
};

class DialogsRun : public ::testing::Test {
protected:
    // One headless session on this test's data folder, driven by the track's lines.
    DialogsPlay play(const std::vector<std::string>& track, int frames,
                     const std::vector<std::string>& extra = {}) {
        const fs::path input = folder_.write("track.jsonl", join(after_boot(track)));
        const fs::path events = folder_ / "events.jsonl";
        const fs::path ui = folder_ / "ui.jsonl";
        std::vector<std::string> args = {"--headless", "--frames",
                                         std::to_string(BOOT_FRAMES + frames), "--data-dir",
                                         data_.string(), "--input", input.string(), "--events",
                                         events.string(), "--dump-ui", ui.string(), "--seed", "5",
                                         // no splash ad owning the back key at start
                                         "--set", "ad_fill=0"};
        args.insert(args.end(), extra.begin(), extra.end());
        DialogsPlay r;
        r.result = run_skiffrun(args);
        r.events = read_json_lines(events);
        r.ui = read_json_lines(ui);
        EXPECT_FALSE(r.events.empty()) << r.result.err;
        return r;
    }

    // The comma-separated fields of a save file.
    std::vector<std::string> record_fields(const std::string& name) const {
        std::string error;
        const auto text = NrbfStringFile::decode(TempFolder::read(data_ / name), &error);
        EXPECT_TRUE(text.has_value()) << name << ": " << error;
        std::vector<std::string> fields;
        std::stringstream in(text.value_or(""));
        for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
        return fields;
    }

    static std::string join(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }

    TempFolder folder_;
    fs::path data_ = folder_ / "data";
};

TEST_F(DialogsRun, BackDuringARunFreezesItAndResumeContinuesIt) {
    const std::vector<std::string> paused = {START_CLICK, PAUSE_AT_100};
    const DialogsPlay early = play(paused, 140);
    fs::remove_all(data_);
    const DialogsPlay late = play(paused, 240);
    ASSERT_EQ(late.result.exit_code, 0) << late.result.err;

    EXPECT_GT(early.exit()["run_dist"].get<double>(), 0.0);
    // 100 frames later the run has not moved at all.
    EXPECT_EQ(late.exit()["run_dist"], early.exit()["run_dist"]);
    EXPECT_EQ(late.states().back(), "kPlay");
    EXPECT_EQ(late.count("Click_Pause"), 1);
    EXPECT_TRUE(late.has_button(RESUME));
    EXPECT_TRUE(late.has_button(HOME));

    fs::remove_all(data_);
    std::vector<std::string> resumed = paused;
    resumed.push_back(click_at(240, RESUME));
    const DialogsPlay after = play(resumed, 300);
    EXPECT_GT(after.exit()["run_dist"].get<double>(), late.exit()["run_dist"].get<double>());
    EXPECT_EQ(after.states().back(), "kPlay");
    EXPECT_EQ(after.count("Pause_Choice"), 1);
    EXPECT_FALSE(after.mentions("Canvas/Pause"));
}

TEST_F(DialogsRun, HomeAbandonsTheRunUnpaidAndTheNextRunMoves) {
    const DialogsPlay r = play(
        {START_CLICK, PAUSE_AT_100, click_at(150, HOME), click_at(200, "Canvas/Lobby/btn_start")},
        300);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
    const std::vector<std::string> states = r.states();
    const std::vector<std::string> want = {"kLoading",   "kReady", "kStart", "kPlay",
                                           "kResetPlay", "kReady", "kStart", "kPlay"};
    EXPECT_EQ(states, want);
    EXPECT_EQ(r.count("Game_Result"), 0);
    EXPECT_EQ(r.exit()["gold"], 0);
    EXPECT_EQ(r.exit()["best_dist"], 0.0);
    // Time runs again: the second run travels.
    EXPECT_GT(r.exit()["run_dist"].get<double>(), 0.0);
}

TEST_F(DialogsRun, BackPressesDuringTheOpeningOrInOneFrameActOnce) {
    // Two presses in one frame, one during the opening bounce, then one that closes.
    const DialogsPlay open = play({START_CLICK, PAUSE_AT_100, back_at(100), back_at(110)}, 150);
    EXPECT_EQ(open.count("Click_Pause"), 1);
    EXPECT_TRUE(open.has_button(RESUME));

    fs::remove_all(data_);
    const DialogsPlay closed =
        play({START_CLICK, PAUSE_AT_100, back_at(100), back_at(110), back_at(150)}, 220);
    EXPECT_EQ(closed.count("Click_Pause"), 1);
    EXPECT_FALSE(closed.mentions("Canvas/Pause"));
    EXPECT_GT(closed.exit()["run_dist"].get<double>(), open.exit()["run_dist"].get<double>());
}

TEST_F(DialogsRun, ResumeAndHomeInTheSameFrameOnlyResume) {
    const DialogsPlay r =
        play({START_CLICK, PAUSE_AT_100, click_at(150, RESUME), click_at(150, HOME)}, 220);
    EXPECT_EQ(r.count("Pause_Choice"), 1);
    EXPECT_EQ(r.states().back(), "kPlay");
    EXPECT_GT(r.exit()["run_dist"].get<double>(), 0.0);
}

TEST_F(DialogsRun, QuitYesInTheLobbyEndsCleanlyWithBothRecordsAndTheExitTime) {
    const DialogsPlay r = play({back_at(30), click_at(90, "Canvas/Quit/panel/btn_yes"),
                                click_at(90, "Canvas/Quit/panel/btn_yes")},
                               400);
    EXPECT_EQ(r.result.exit_code, 0) << r.result.err;
    EXPECT_LT(r.exit()["frame"].get<int>(), BOOT_FRAMES + 100);
    EXPECT_TRUE(r.saved("usr_0.bytes"));
    EXPECT_TRUE(r.saved("game_0.bytes"));
    EXPECT_EQ(r.count("App_Close"), 1);
    const std::string prefs = TempFolder::read(data_ / "prefs.json");
    EXPECT_NE(prefs.find("exit_time"), std::string::npos) << prefs;
    EXPECT_EQ(record_fields("usr_0.bytes").size(), 8u);
}

TEST_F(DialogsRun, QuitNoKeepsTheGameGoing) {
    const DialogsPlay r = play({back_at(30), click_at(90, "Canvas/Quit/panel/btn_close")}, 150);
    EXPECT_EQ(r.result.exit_code, 0);
    EXPECT_EQ(r.exit()["frame"], BOOT_FRAMES + 150);
    EXPECT_FALSE(r.mentions("Canvas/Quit"));
}

TEST_F(DialogsRun, SoundOffIsSavedAndMutesTheNextStart) {
    const DialogsPlay first = play({click_at(30, "Canvas/Lobby/btn_setting"),
                                    click_at(80, "Canvas/Setting/panel/sound/opt_on")},
                                   100);
    ASSERT_EQ(first.result.exit_code, 0) << first.result.err;
    EXPECT_EQ(record_fields("game_0.bytes").at(3), "1");
    EXPECT_TRUE(first.has_button("Canvas/Setting/panel/sound/opt_off"));
    EXPECT_TRUE(first.exit()["muted"].get<bool>());

    const DialogsPlay next = play({click_at(30, "Canvas/Lobby/btn_setting")}, 80);
    EXPECT_TRUE(next.exit()["muted"].get<bool>());
    EXPECT_TRUE(next.has_button("Canvas/Setting/panel/sound/opt_off"));
    EXPECT_FALSE(next.has_button("Canvas/Setting/panel/sound/opt_on"));
    bool version = false;
    for (const Json& l : next.ui) {
        if (l["path"] == "Canvas/Setting/panel/txt_ver") version = l["text"] == "VER : 0.1.0";
    }
    EXPECT_TRUE(version);
}

TEST_F(DialogsRun, CheatPanelIsAbsentByDefaultAndWorksWhenTurnedOn) {
    const DialogsPlay plain = play({}, 40);
    EXPECT_FALSE(plain.mentions("Canvas/Lobby/Cheat"));
    EXPECT_TRUE(plain.has_button("Canvas/Lobby/btn_setting"));

    const std::string group = "Canvas/Lobby/Cheat/group/";
    const DialogsPlay cheat = play(
        {click_at(30, "Canvas/Lobby/Cheat/btn_open"), click_at(40, group + "btn_gold_add_large"),
         click_at(41, group + "btn_gold_add_small"), click_at(42, group + "btn_level_up"),
         click_at(43, group + "btn_level_up"), click_at(44, group + "btn_level_down"),
         click_at(45, group + "btn_speed_down")},
        60, {"--set", "cheat_panel=1"});
    ASSERT_EQ(cheat.result.exit_code, 0) << cheat.result.err;
    EXPECT_TRUE(cheat.has_button(group + "btn_best_score_del"));
    EXPECT_EQ(cheat.exit()["gold"], 101000);
    EXPECT_EQ(cheat.exit()["player_lv"], 1);
    EXPECT_EQ(cheat.exit()["speed_lv"], 0);
    EXPECT_EQ(record_fields("usr_0.bytes").at(0), "101000");
}

}  // namespace
