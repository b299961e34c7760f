// The dialogs and the back key on the real binary, headless: input tracks press back and click
// dialog buttons; the event log, the UI dump and the save files say what happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot_frames.h"
#include "data/nrbf_string_file.h"
#include "game_run.h"
#include "json_lines.h"
#include "platform/temp_folder.h"
#include "support/local_http_peer.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Each test plays one or more scripted sessions of the game as separate processes and judges them
// by what they leave behind. play() in the fixture turns a list of JSON track lines into a
// finished GameRun, whose events, UI dump and exit line the checks then search. Sessions of one
// test share a data folder, so tests that replay from a fresh start delete it in between, while
// the sound test needs it kept. Track frames and the frames argument both count from the end of
// the boot, and the seed is fixed, so sessions of different lengths can be compared.
constexpr const char* START_CLICK = R"({"frame":30,"click":"Canvas/Lobby/btn_start"})";
constexpr const char* PAUSE_AT_100 = R"({"frame":100,"back":true})";
constexpr const char* RESUME = "Canvas/Pause/panel/btn_resume";
constexpr const char* HOME = "Canvas/Pause/panel/btn_home";

// Each inner pair begins with a string, so the list becomes an object: back_at(110) gives
// {"frame":110,"back":true}, the same form as PAUSE_AT_100.
std::string back_at(int frame) {
    return Json{{"frame", frame}, {"back", true}}.dump();
}

// The path must match in full and the dumped line must carry a "button" key. Reading a key through
// a const Json does not add a missing one, so each dump line has to have a path.
bool has_button(const GameRun& r, const std::string& path) {
    for (const Json& l : r.ui) {
        if (l["path"] == path && l.contains("button")) return true;
    }
    return false;
}

// Whether anything under that path is on screen.
bool shows_under(const GameRun& r, const std::string& prefix) {
    for (const Json& l : r.ui) {
        // rfind from position 0 can match only at the start, which makes this a prefix test on the
        // text, not on whole path parts.
        if (l["path"].get<std::string>().rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// Asks the event log and not the disk, so a file left by an earlier session does not count.
bool wrote_save(const GameRun& r, const std::string& file) {
    for (const Json& e : r.named("save")) {
        if (e["file"] == file) return true;
    }
    return false;
}

class DialogsRun : public ::testing::Test {
protected:
    // One headless session on this test's data folder, driven by the track's lines.
    GameRun play(const std::vector<std::string>& track, int frames,
                 const std::vector<std::string>& settings = {}) {
        // No splash ad owning the back key at start.
        std::vector<std::string> all = {"ad_fill=0"};
        all.insert(all.end(), settings.begin(), settings.end());
        // The empty bot name leaves the built-in player out, so the track is the only input; 5 is
        // the seed.
        GameRun r = GameRun::play(folder_, BOOT_FRAMES + frames, track, all, "", 5);
        // ASSERT macros work only in functions returning void, so a session without events is
        // recorded as a failure here and the test goes on.
        EXPECT_FALSE(r.events.empty()) << r.run.err;
        return r;
    }

    // The comma-separated fields of a save file.
    std::vector<std::string> record_fields(const std::string& name) const {
        std::string error;
        const auto text = NrbfStringFile::decode(TempFolder::read(data_ / name), &error);
        EXPECT_TRUE(text.has_value()) << name << ": " << error;
        std::vector<std::string> fields;
        std::stringstream in(text.value_or(""));
        // Empty text gives no fields, and a trailing comma adds no empty last one, so callers that
        // index use at(), which throws when the field is missing.
        for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
        return fields;
    }

    // Must stay declared before data_, whose initializer uses it; members are initialized in
    // declaration order.
    TempFolder folder_;
    fs::path data_ = folder_ / "data";
};

TEST_F(DialogsRun, BackDuringARunFreezesItAndResumeContinuesIt) {
    const std::vector<std::string> paused = {START_CLICK, PAUSE_AT_100};
    const GameRun early = play(paused, 140);
    // play() clears only the event and UI files, so without this the longer session would start
    // from the saves of the shorter one.
    fs::remove_all(data_);
    const GameRun late = play(paused, 240);
    ASSERT_EQ(late.run.exit_code, 0) << late.run.err;

    // Guards the equality below, which two runs that never moved would also satisfy.
    EXPECT_GT(early.exit()["run_dist"].get<double>(), 0.0);
    // 100 frames later the run has not moved at all.
    EXPECT_EQ(late.exit()["run_dist"], early.exit()["run_dist"]);
    EXPECT_EQ(late.states().back(), "kPlay");
    EXPECT_EQ(late.count("Click_Pause"), 1);
    EXPECT_TRUE(has_button(late, RESUME));
    EXPECT_TRUE(has_button(late, HOME));

    fs::remove_all(data_);
    std::vector<std::string> resumed = paused;
    resumed.push_back(click_at(240, RESUME));
    const GameRun after = play(resumed, 300);
    EXPECT_GT(after.exit()["run_dist"].get<double>(), late.exit()["run_dist"].get<double>());
    EXPECT_EQ(after.states().back(), "kPlay");
    EXPECT_EQ(after.count("Pause_Choice"), 1);
    EXPECT_FALSE(shows_under(after, "Canvas/Pause"));
}

TEST_F(DialogsRun, HomeAbandonsTheRunUnpaidAndTheNextRunMoves) {
    const GameRun r = play(
        {START_CLICK, PAUSE_AT_100, click_at(150, HOME), click_at(200, "Canvas/Lobby/btn_start")},
        300);
    ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
    const std::vector<std::string> states = r.states();
    // Home leads through kResetPlay back to kReady with no result state between; the last kStart
    // and kPlay come from the start click at frame 200.
    const std::vector<std::string> want = {"kLoading",   "kReady", "kStart", "kPlay",
                                           "kResetPlay", "kReady", "kStart", "kPlay"};
    EXPECT_EQ(states, want);
    // Neither run reaches a result, so gold and best distance stay at zero although both runs
    // cover ground.
    EXPECT_EQ(r.count("Game_Result"), 0);
    EXPECT_EQ(r.exit()["gold"], 0);
    EXPECT_EQ(r.exit()["best_dist"], 0.0);
    // Time runs again: the second run travels.
    EXPECT_GT(r.exit()["run_dist"].get<double>(), 0.0);
}

TEST_F(DialogsRun, HomeLeavesNoGaugeDrainingOverTheLobby) {
    // The player stays in the lobby long after Home: a gauge left running would empty there.
    const GameRun r = play({START_CLICK, back_at(70), click_at(150, HOME)}, 450);
    ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
    const std::vector<std::string> want = {"kLoading", "kReady",     "kStart",
                                           "kPlay",    "kResetPlay", "kReady"};
    // The list is compared whole, so any state entered during the 300 frames after Home would fail
    // here.
    EXPECT_EQ(r.states(), want);
    EXPECT_EQ(r.count("Game_Result"), 0);
    EXPECT_EQ(r.count("Gameover_Reason"), 0);
    EXPECT_EQ(r.exit()["gold"], 0) << "the abandoned first run pays no welcome gold";
    EXPECT_FALSE(shows_under(r, "Canvas/InGame"));
    EXPECT_FALSE(shows_under(r, "Canvas/Result"));
}

// The second press at 100 and the one at 110 must neither close the dialog nor open another. Only
// the press at 150 closes it, and since closing logs no Click_Pause the count stays at 1.
TEST_F(DialogsRun, BackPressesDuringTheOpeningOrInOneFrameActOnce) {
    // Two presses in one frame, one during the opening bounce, then one that closes.
    const GameRun open = play({START_CLICK, PAUSE_AT_100, back_at(100), back_at(110)}, 150);
    EXPECT_EQ(open.count("Click_Pause"), 1);
    EXPECT_TRUE(has_button(open, RESUME));

    fs::remove_all(data_);
    const GameRun closed =
        play({START_CLICK, PAUSE_AT_100, back_at(100), back_at(110), back_at(150)}, 220);
    EXPECT_EQ(closed.count("Click_Pause"), 1);
    EXPECT_FALSE(shows_under(closed, "Canvas/Pause"));
    EXPECT_GT(closed.exit()["run_dist"].get<double>(), open.exit()["run_dist"].get<double>());
}

// If Home acted too, there would be a second Pause_Choice and the states would move on to
// kResetPlay.
TEST_F(DialogsRun, ResumeAndHomeInTheSameFrameOnlyResume) {
    const GameRun r =
        play({START_CLICK, PAUSE_AT_100, click_at(150, RESUME), click_at(150, HOME)}, 220);
    EXPECT_EQ(r.count("Pause_Choice"), 1);
    EXPECT_EQ(r.states().back(), "kPlay");
    EXPECT_GT(r.exit()["run_dist"].get<double>(), 0.0);
}

// The review question after the first run and the first-boost offer the welcome gold pays for
// both fall due in the same lobby visit: the offer waits until the question is answered.
TEST_F(DialogsRun, TheBoostOfferWaitsUntilTheReviewQuestionIsClosed) {
    LocalHttpPeer peer;
    peer.answer("/Skiffrun/DEV/config.json",
                LocalHttpPeer::Answer::with(200, R"([{"Review":"1"}])"));
    const std::vector<std::string> settings = {"config_host=" + peer.url("")};
    // The gauge breaks the idle run; its payout is collected.
    const std::vector<std::string> run = {START_CLICK,
                                          click_at(380, "Canvas/Result/panel/btn_collect")};
    const GameRun asked = play(run, 600, settings);
    ASSERT_EQ(asked.run.exit_code, 0) << asked.run.err;
    // The offer depends on this gold; without it, a missing offer below would prove nothing about
    // waiting.
    ASSERT_EQ(asked.exit()["gold"], 1000);
    EXPECT_TRUE(asked.shown("Canvas/Review/panel/btn_later"));
    EXPECT_FALSE(shows_under(asked, "Canvas/force_boost_upgrade")) << "not over the question";

    fs::remove_all(data_);
    std::vector<std::string> answered = run;
    // The first session ends after 600 frames with the question still open, so the same run is
    // repeated and answered at frame 600, with 100 frames left for the offer to appear.
    answered.push_back(click_at(600, "Canvas/Review/panel/btn_later"));
    const GameRun later = play(answered, 700, settings);
    EXPECT_FALSE(shows_under(later, "Canvas/Review"));
    EXPECT_TRUE(later.shown("Canvas/force_boost_upgrade/panel/btn_close"))
        << "the offer comes once the question is closed";
}

TEST_F(DialogsRun, QuitYesInTheLobbyEndsCleanlyWithBothRecordsAndTheExitTime) {
    const GameRun r = play({back_at(30), click_at(90, "Canvas/Quit/panel/btn_yes"),
                            click_at(90, "Canvas/Quit/panel/btn_yes")},
                           400);
    EXPECT_EQ(r.run.exit_code, 0) << r.run.err;
    // The session may last 400 frames after the boot; ending within ten frames of the click at 90
    // shows that the button ended it. The doubled click must still log one App_Close.
    EXPECT_LT(r.exit()["frame"].get<int>(), BOOT_FRAMES + 100);
    EXPECT_TRUE(wrote_save(r, "usr_0.bytes"));
    EXPECT_TRUE(wrote_save(r, "game_0.bytes"));
    EXPECT_EQ(r.count("App_Close"), 1);
    const std::string prefs = TempFolder::read(data_ / "prefs.json");
    EXPECT_NE(prefs.find("exit_time"), std::string::npos) << prefs;
    EXPECT_EQ(record_fields("usr_0.bytes").size(), 8u);
}

TEST_F(DialogsRun, QuitNoKeepsTheGameGoing) {
    const GameRun r = play({back_at(30), click_at(90, "Canvas/Quit/panel/btn_close")}, 150);
    EXPECT_EQ(r.run.exit_code, 0);
    EXPECT_EQ(r.exit()["frame"], BOOT_FRAMES + 150);
    EXPECT_FALSE(shows_under(r, "Canvas/Quit"));
}

TEST_F(DialogsRun, SoundOffIsSavedAndMutesTheNextStart) {
    const GameRun first = play({click_at(30, "Canvas/Lobby/btn_setting"),
                                click_at(80, "Canvas/Setting/panel/sound/opt_on")},
                               100);
    ASSERT_EQ(first.run.exit_code, 0) << first.run.err;
    // Fields count from zero, so this is the fourth one; it reads "1" once the sound is off.
    EXPECT_EQ(record_fields("game_0.bytes").at(3), "1");
    EXPECT_TRUE(has_button(first, "Canvas/Setting/panel/sound/opt_off"));
    EXPECT_TRUE(first.exit()["muted"].get<bool>());

    // The data folder is kept here, so the muted state can come only from what the first session
    // saved.
    const GameRun next = play({click_at(30, "Canvas/Lobby/btn_setting")}, 80);
    EXPECT_TRUE(next.exit()["muted"].get<bool>());
    EXPECT_TRUE(has_button(next, "Canvas/Setting/panel/sound/opt_off"));
    EXPECT_FALSE(has_button(next, "Canvas/Setting/panel/sound/opt_on"));
    // Starts false so that a missing version label fails as well as a wrong one.
    bool version = false;
    for (const Json& l : next.ui) {
        if (l["path"] == "Canvas/Setting/panel/txt_ver") version = l["text"] == "VER : 0.1.0";
    }
    EXPECT_TRUE(version);
}

TEST_F(DialogsRun, CheatPanelIsAbsentByDefaultAndWorksWhenTurnedOn) {
    const GameRun plain = play({}, 40);
    EXPECT_FALSE(shows_under(plain, "Canvas/Lobby/Cheat"));
    // Shows that the lobby was on screen, so the panel's absence is not just a scene that had yet
    // to load.
    EXPECT_TRUE(has_button(plain, "Canvas/Lobby/btn_setting"));

    const std::string group = "Canvas/Lobby/Cheat/group/";
    const GameRun cheat = play(
        {click_at(30, "Canvas/Lobby/Cheat/btn_open"), click_at(40, group + "btn_gold_add_large"),
         click_at(41, group + "btn_gold_add_small"), click_at(42, group + "btn_level_up"),
         click_at(43, group + "btn_level_up"), click_at(44, group + "btn_level_down"),
         click_at(45, group + "btn_speed_down")},
        60, {"cheat_panel=1"});
    ASSERT_EQ(cheat.run.exit_code, 0) << cheat.run.err;
    EXPECT_TRUE(has_button(cheat, group + "btn_best_score_del"));
    // One large and one small add give 101000 from zero. Two level-ups and one level-down leave 1,
    // and lowering a speed level of 0 keeps it at 0.
    EXPECT_EQ(cheat.exit()["gold"], 101000);
    EXPECT_EQ(cheat.exit()["player_lv"], 1);
    EXPECT_EQ(cheat.exit()["speed_lv"], 0);
    EXPECT_EQ(record_fields("usr_0.bytes").at(0), "101000");
}

}  // namespace
