// The boot of the real binary, headless: the "logo_intro" scene on an empty folder, the
// sign-in a player makes from the settings dialog (and its failure), the access token kept out
// of every output, and the remote configuration downloaded from a local server.
#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game_run.h"
#include "platform/temp_folder.h"
#include "support/local_http_peer.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int BOOT_GAME_FRAMES = 75;  // 1.5 s of game time at 50 frames a second
constexpr const char* DEV_CONFIG = "/Skiffrun/DEV/config.json";
constexpr const char* LIVE_CONFIG = "/Skiffrun/LIVE/config.json";
constexpr const char* REVIEW_DLG = "Canvas/Review/panel/btn_yes";
// The second lobby visit of the built-in player (after the payout's interstitial and the
// level-up show), before its next run's taps reach the dialog.
constexpr int CONFIG_FRAMES = 2600;

TEST(BootRun, AnEmptyFolderBootsThroughLogoIntoTheGameSceneAndPlays) {
    TempFolder dir;
    const GameRun r = GameRun::play(dir, 1500, {}, {}, "perfect");
    ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
    const int open = r.first("App_Open");
    const int logo = r.first("Logo");
    const int state = r.first("state");
    ASSERT_GE(open, 0) << r.run.err;
    EXPECT_EQ(logo, open + 1);
    EXPECT_GT(state, logo);
    EXPECT_GE(r.events[open]["frame"].get<int>(), BOOT_GAME_FRAMES);
    EXPECT_NE(r.run.err.find("Start Halyard Studio Helper"), std::string::npos);
    EXPECT_FALSE(r.named("High_Score").empty()) << "the built-in player finished a run";
    // Nobody signed in and no server set: the run stays off the network.
    EXPECT_TRUE(r.named("http").empty());
}

TEST(BootRun, TheAchievementsButtonSignsThePlayerInWithoutTheTokenReachingAnyOutput) {
    TempFolder dir;
    // The second press, signed in by then, signs nobody in again.
    std::vector<std::string> track = sign_in_track();
    track.push_back(R"({"frame":60,"click":"Canvas/Lobby/btn_setting"})");
    track.push_back(
        R"({"frame":70,"click":"Canvas/Setting/panel/android_group/btn_achievements"})");
    const GameRun r = GameRun::play(dir, 200, track, {}, "");
    ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
    const std::string succ = "LoginByGamePlayIdGuestCache succ: ";
    const size_t at = r.run.err.find(succ);
    ASSERT_NE(at, std::string::npos) << r.run.err;
    EXPECT_EQ(r.run.err.find(succ, at + 1), std::string::npos) << r.run.err;
    EXPECT_NE(r.run.err.find("\"access_token\":\"<token>\""), std::string::npos) << r.run.err;
    for (const auto& [name, bytes] : r.outputs()) {
        EXPECT_LT(longest_hex_run(bytes), 48u) << name;
    }
}

TEST(BootRun, ARefusedSignInIsLoggedAndLeavesThePlayerSignedOut) {
    LocalHttpPeer peer;
    TempFolder dir;
    const GameRun r =
        GameRun::play(dir, 1500, sign_in_track(),
                      {"sdk_login_fail=1", "net_url=" + peer.url("/rank")}, "perfect");
    ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
    EXPECT_NE(r.run.err.find("LoginByGamePlayIdGuestCache fail: "), std::string::npos) << r.run.err;
    EXPECT_EQ(r.run.err.find(" succ: "), std::string::npos) << r.run.err;
    EXPECT_FALSE(r.named("High_Score").empty());
    EXPECT_TRUE(r.named("http").empty());
    EXPECT_TRUE(peer.requests().empty());
}

TEST(BootRun, TheRemoteConfigurationIsDownloadedAndItsKeysApplied) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;  // besides the host
        const char* path;
        std::string body;
    };
    // A hostile host's answer within the 1 MiB cap: 80,000 keys before the one the game reads
    // (the ordered parser's key search made this a freeze of seconds).
    std::string many_keys = "[{";
    for (int i = 0; i < 80000; ++i) many_keys += "\"k" + std::to_string(i) + "\":0,";
    many_keys += R"("Review":"1"}])";
    const std::vector<Case> cases = {
        {"development target", {}, DEV_CONFIG, R"([{"Review":"1"}])"},
        {"production target", {"publisher_target_server=4"}, LIVE_CONFIG, R"([{"Review":"1"}])"},
        {"eighty thousand keys", {}, DEV_CONFIG, many_keys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpPeer peer;
        // Ask for a review after the first run: the review dialog shows once it ends.
        peer.answer(c.path, LocalHttpPeer::Answer::with(200, c.body));
        TempFolder dir;
        std::vector<std::string> settings = c.settings;
        settings.push_back("config_host=" + peer.url(""));
        const GameRun r = GameRun::play(dir, CONFIG_FRAMES, {}, settings, "perfect");
        ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
        const auto sent = r.named("http");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["method"], "GET");
        EXPECT_EQ(sent[0]["url"], peer.url(c.path));
        ASSERT_EQ(peer.requests().size(), 1u);
        EXPECT_EQ(peer.requests()[0].path, c.path);
        const auto permission = r.named("Account_Permission");
        ASSERT_EQ(permission.size(), 1u);
        EXPECT_EQ(permission[0]["params"]["Success"], "True");
        EXPECT_TRUE(r.shown(REVIEW_DLG)) << "the configuration's Review key was applied";
    }
}

// Headless frames take no real time: without waiting for the network, a server slower than the
// 1,500 frames of a time-out would never be heard, and how far a run got would depend on the
// machine.
TEST(BootRun, ASlowConfigurationHostIsHeardAndTheRunPlaysTheSameEachTime) {
    LocalHttpPeer peer;
    LocalHttpPeer::Answer slow = LocalHttpPeer::Answer::with(200, R"([{"Review":"1"}])");
    slow.delay = std::chrono::milliseconds(300);
    peer.answer(DEV_CONFIG, slow);
    std::vector<std::vector<GameRun::Json>> logs;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TempFolder dir;
        const GameRun r =
            GameRun::play(dir, CONFIG_FRAMES, {}, {"config_host=" + peer.url("")}, "perfect");
        ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
        const auto permission = r.named("Account_Permission");
        ASSERT_EQ(permission.size(), 1u);
        EXPECT_EQ(permission[0]["params"]["Success"], "True") << r.run.err;
        EXPECT_TRUE(r.shown(REVIEW_DLG));
        logs.push_back(r.events);
    }
    EXPECT_EQ(logs[0], logs[1]);
}

TEST(BootRun, AConfigurationThatCannotBeUsedIsLoggedAndTheDefaultsStay) {
    struct Case {
        const char* name;
        LocalHttpPeer::Answer answer;
        const char* log;
        const char* permission;
    };
    const std::vector<Case> cases = {
        {"not JSON", LocalHttpPeer::Answer::with(200, R"([{"Review":)"), "the answer is not JSON",
         "True"},
        {"missing", LocalHttpPeer::Answer::with(404, "no such file"),
         "Remote configuration not downloaded", "False"},
        {"over 1 MiB",
         LocalHttpPeer::Answer::with(
             200, R"([{"Review":"1","pad":")" + std::string(1100 * 1024, 'x') + "\"}]"),
         "Remote configuration not downloaded", "False"},
        {"not a list", LocalHttpPeer::Answer::with(200, R"({"Review":"1"})"),
         "not a list led by an object", "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpPeer peer;
        peer.answer(DEV_CONFIG, c.answer);
        TempFolder dir;
        const GameRun r =
            GameRun::play(dir, CONFIG_FRAMES, {}, {"config_host=" + peer.url("/")}, "perfect");
        ASSERT_EQ(r.run.exit_code, 0) << r.run.err;
        EXPECT_EQ(peer.requests().size(), 1u);
        EXPECT_NE(r.run.err.find(c.log), std::string::npos) << r.run.err;
        const auto permission = r.named("Account_Permission");
        ASSERT_EQ(permission.size(), 1u);
        EXPECT_EQ(permission[0]["params"]["Success"], c.permission);
        EXPECT_FALSE(r.shown(REVIEW_DLG));
        EXPECT_FALSE(r.named("High_Score").empty()) << "the game plays on unconfigured";
    }
}

}  // namespace
