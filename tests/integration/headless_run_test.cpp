// The real skiffrun binary, headless.
#include <gtest/gtest.h>

#include "child_process.h"
#include "platform/temp_folder.h"

namespace {

// Runs the binary straight from its command line and checks the exit code and the messages a user
// would see. The cases show the convention: 0 for a finished run, a scripted quit or --help, 1 for
// a problem met while starting or running, and 2 for arguments that cannot be parsed. Each case
// that needs files gets its own temporary folder, so no state passes between tests.
TEST(HeadlessRun, RunsTheGivenFramesAndCreatesTheDataFolder) {
    TempFolder dir;
    const auto data = dir / "nested" / "data";
    const RunResult r =
        run_skiffrun({"--headless", "--frames", "250", "--data-dir", data.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_NE(r.err.find("Run ended after 250 frames"), std::string::npos) << r.err;
}

TEST(HeadlessRun, BadCommandLinesExitTwoWithUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--headless", "--frames", "ten"}, {"--window", "720"},
        {"stray"},   {"--screenshot", "abc"},           {"--headless", "--data-dir"}};
    for (const auto& args : cases) {
        const RunResult r = run_skiffrun(args);
        EXPECT_EQ(r.exit_code, 2) << args[0];
        EXPECT_NE(r.err.find("usage: skiffrun"), std::string::npos) << r.err;
    }
    // Help that was asked for goes to standard output with exit code 0, while the usage text after
    // a bad argument goes to standard error.
    const RunResult help = run_skiffrun({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
}

TEST(HeadlessRun, ScriptedQuitEndsTheRunAndBadLinesAreReported) {
    TempFolder dir;
    // The second line holds a tap that is not a pair of coordinates. It must be reported by file
    // and line number without stopping the lines after it.
    const auto track = dir.write("track.jsonl",
                                 "{\"frame\":2,\"focus\":true}\n"
                                 "{\"frame\":3,\"tap\":\"nowhere\"}\n"
                                 "{\"frame\":5,\"quit\":true}\n");
    // Without the quit this would run a million frames.
    const RunResult r = run_skiffrun({"--headless", "--frames", "1000000", "--data-dir",
                                      (dir / "d").string(), "--input", track.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Frames count from 0, so a quit at frame 5 ends the run after six frames, 0 to 5. The track
    // goes to the binary as written, with no shift past the boot.
    EXPECT_NE(r.err.find("Run ended after 6 frames (quit)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("track.jsonl:2:"), std::string::npos) << r.err;
}

TEST(HeadlessRun, StartupProblemsAreExplainedNotCrashed) {
    TempFolder dir;
    // A regular file cannot hold a folder, so a data path below it cannot be created.
    const auto blocker = dir.write("a_file", "x");
    // The JSON stops after the key, so it cannot be parsed.
    const auto bad_settings = dir.write("settings.json", "{\"net_url\": ");
    const std::string data = (dir / "d").string();
    const struct {
        std::vector<std::string> args;
        int exit_code;
        const char* mentions;
    } cases[] = {
        {{"--headless", "--frames", "3", "--data-dir", (blocker / "sub").string()}, 1, "a_file"},
        {{"--headless", "--frames", "3", "--data-dir", data, "--input",
          (dir / "none.jsonl").string()},
         1,
         "none.jsonl"},
        // A broken settings file is reported; the run goes on without settings and fails at
        // the end.
        {{"--headless", "--frames", "3", "--data-dir", data, "--settings", bad_settings.string()},
         1,
         "settings.json"},
    };
    for (const auto& c : cases) {
        const RunResult r = run_skiffrun(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST(WindowRunWithoutDisplay, ExitsOneWithAClearError) {
    TempFolder dir;
    // Without --headless a window is needed; blanking these variables for the child gives the same
    // result on machines that do have a display.
    const RunResult r =
        run_skiffrun({"--frames", "3", "--data-dir", (dir / "d").string()},
                     {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
}

}  // namespace
