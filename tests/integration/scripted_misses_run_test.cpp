// The real skiffrun binary, headless: a scripted click that finds no usable widget, and a tap or
// drag that reaches no widget taking touches, fail the run (exit 1) with the input line named,
// so a script or test that misses its target cannot pass as done. Input that lands plays on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot_frames.h"
#include "child_process.h"
#include "platform/temp_folder.h"

namespace {

TEST(ScriptedMissesRun, AMissedClickTapOrDragFailsTheRunNamingItsLine) {
    const int lobby = BOOT_FRAMES + 20;
    const auto at = [](int frame, const std::string& action) {
        return "{\"frame\":" + std::to_string(frame) + "," + action + "}";
    };
    const struct {
        const char* name;
        std::string line;
        bool splash;      // the splash ad shows over the lobby (ad_fill default)
        const char* why;  // nullptr: the input lands and the run succeeds
    } cases[] = {
        {"a click before the game scene", at(30, R"("click":"Canvas/Lobby/btn_start")"), false,
         "no such object in the loaded scenes"},
        {"a click on a closed dialog", at(lobby, R"("click":"Canvas/Pause/panel/btn_resume")"),
         false, "the object is not active"},
        {"a click on a panel", at(lobby, R"("click":"Canvas/Lobby")"), false,
         "has no button or toggle"},
        {"a tap during the boot", at(5, R"("tap":[360,900])"), false, "the touch lands on nothing"},
        {"a drag during the boot", at(6, R"("drag":[[360,900],[360,700]],"frames":5)"), false,
         "the touch lands on nothing"},
        {"a tap on the splash ad", at(lobby, R"("tap":[360,900])"), true,
         "the touch lands on HouseAd/"},
        {"a click on the lobby's start", at(lobby, R"("click":"Canvas/Lobby/btn_start")"), false,
         nullptr},
        {"a tap in the lobby", at(lobby, R"("tap":[360,900])"), false, nullptr},
        {"a drag in the lobby", at(lobby, R"("drag":[[360,900],[360,700]],"frames":5)"), false,
         nullptr},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        // A good line first: only the missing one is named.
        const auto track =
            dir.write("track.jsonl", "{\"frame\":1,\"focus\":true}\n" + c.line + "\n");
        std::vector<std::string> args = {
            "--headless",  "--frames",   std::to_string(lobby + 20), "--seed",
            "7",           "--data-dir", (dir / "data").string(),    "--input",
            track.string()};
        if (!c.splash) args.insert(args.end(), {"--set", "ad_fill=0"});
        const RunResult r = run_skiffrun(args);
        if (!c.why) {
            EXPECT_EQ(r.exit_code, 0) << c.name << "\n" << r.err;
            EXPECT_EQ(r.err.find("track.jsonl:"), std::string::npos) << c.name << "\n" << r.err;
            continue;
        }
        EXPECT_EQ(r.exit_code, 1) << c.name << "\n" << r.err;
        const size_t named = r.err.find("track.jsonl:2 " + c.line + ": ");
        ASSERT_NE(named, std::string::npos) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find(c.why, named), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_EQ(r.err.find("track.jsonl:1 "), std::string::npos) << c.name << "\n" << r.err;
    }
}

}  // namespace
