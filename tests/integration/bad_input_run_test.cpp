// The real skiffrun binary, headless, given hostile input and outputs it cannot write: each
// case ends in a clear error line and the right exit code, never a crash or a silent success.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "boot_frames.h"
#include "child_process.h"
#include "platform/temp_folder.h"

namespace {

using namespace std::string_literals;

// Runs the real binary as a child process and judges it from outside: by exit code, stderr text
// and the files it leaves. A test builds its arguments with headless(), often passing it a file
// written by track(), and hands them to run_skiffrun, or to ChildProcess when it must signal the
// child, limit it or read its peak memory. GoogleTest makes a new fixture for each test, so the
// folder and the track counter start afresh, but runs within one test share them.
class BadInputRun : public testing::Test {
protected:
    // The extra arguments go after the defaults, so an option given again, like the "--frames 600"
    // of the test with the small disk, comes later than the one set here. Each call names the same
    // data folder, so the cases of a loop run on what earlier ones left there.
    std::vector<std::string> headless(std::vector<std::string> more) const {
        std::vector<std::string> args = {
            "--headless", "--frames",   std::to_string(BOOT_FRAMES + 30), "--seed",
            "7",          "--data-dir", (dir_ / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    // Returns the path of a newly written file, ready to follow "--input". The number in the name
    // keeps tracks apart: the case tables call this several times before any run starts, and a
    // fixed name would leave them all with the last text.
    std::string track(const std::string& text) const {
        return dir_.write("track" + std::to_string(++tracks_) + ".jsonl", text).string();
    }

    TempFolder dir_;
    // Mutable because track() is const; raised before use, so the first file is track1.jsonl.
    mutable int tracks_ = 0;
};

TEST_F(BadInputRun, EachCaseExitsWithItsCodeAndSaysWhy) {
    // Two different failures: this file is valid JSON with a number where a string belongs, the
    // next one is cut off and does not parse.
    const std::string settings_bad = dir_.write("bad.json", R"({"net_url": 5})").string();
    const std::string settings_broken = dir_.write("broken.json", R"({"net_url": )").string();
    // In this table a refused "--set" value exits with 2, unusable files and outputs with 1, and
    // an unknown key only warns and exits with 0. The numbers sit just past a limit: 1e999 is too
    // large for a double, and 9223372036854775808 is 2^63, one more than a signed 64-bit integer
    // holds. The track with the NUL needs its s suffix, since a plain literal would end at the NUL
    // when made into a string.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exit_code;
        std::string mentions;
    } cases[] = {
        {"every line rejected",
         {"--input", track("junk\n{\"frame\":1}\n{\"frame\":2,\"tap\":[1e999,5]}\n")},
         1,
         "input was unusable"},
        {"only a line with a NUL byte",
         {"--input", track("{\"frame\":1,\"quit\":true}\0junk\n"s)},
         1,
         "NUL byte"},
        {"only frames beyond 64 bits",
         {"--input", track("{\"frame\":9223372036854775808,\"quit\":true}\n")},
         1,
         "from 0 to"},
        {"settings file missing", {"--settings", (dir_ / "none.json").string()}, 1, "none.json"},
        {"settings file broken", {"--settings", settings_broken}, 1, "broken.json"},
        {"settings value not a string",
         {"--settings", settings_bad},
         1,
         "\"net_url\" is not a string"},
        {"events to a full disk", {"--events", "/dev/full"}, 1, "/dev/full could not be written"},
        {"events where no file can be made",
         {"--events", (dir_ / "no" / "e.jsonl").string()},
         1,
         "cannot be created"},
        {"UI dump to a full disk", {"--dump-ui", "/dev/full"}, 1, "UI dump /dev/full"},
        {"UI dump to a file that takes no writes",
         {"--dump-ui", "/proc/version"},
         1,
         "UI dump /proc/version"},
        {"input record to a full disk",
         // No house ads: the player's start comes before the 30 frames are up.
         {"--bot", "perfect", "--record", "/dev/full", "--set", "ad_fill=0"},
         1,
         "Input record /dev/full could not be written"},
        {"net_wait neither 0 nor 1", {"--set", "net_wait=yes"}, 2, "net_wait=yes: not a"},
        {"net_timeout of 0", {"--set", "net_timeout=0"}, 2, "net_timeout=0: not a"},
        {"net_timeout not a number", {"--set", "net_timeout=nan"}, 2, "net_timeout=nan: not a"},
        {"unknown setting key",
         {"--set", "overlya=1", "--set", "net_url="},
         0,
         "\"overlya\" is not a known key"},
    };
    for (const auto& c : cases) {
        const RunResult r = run_skiffrun(headless(c.args));
        EXPECT_EQ(r.exit_code, c.exit_code) << c.name << "\n" << r.err;
        // The message is checked as well as the code, because many cases share exit code 1 and
        // could fail for the wrong reason.
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.name << "\n" << r.err;
    }
}

TEST_F(BadInputRun, UnknownKeysAreWarnedAboutOnceAndKnownOnesNotAtAll) {
    // The unknown key is given twice, in the file and by "--set", and still may be named only
    // once.
    const std::string settings =
        dir_.write("s.json", R"({"cs_mail": "a@b.c", "typo_key": "1"})").string();
    const RunResult r = run_skiffrun(headless({"--settings", settings, "--set", "typo_key=2",
                                               "--set", "overlay=1", "--set", "cheat_panel=1"}));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string warning = "\"typo_key\" is not a known key";
    const size_t first = r.err.find(warning);
    // Must stop here on failure, as the next search starts from this position.
    ASSERT_NE(first, std::string::npos) << r.err;
    // Searches for the wording without the key, so a later warning about any key fails the test,
    // not just a repeat for typo_key.
    EXPECT_EQ(r.err.find("is not a known key", first + warning.size()), std::string::npos) << r.err;
}

TEST_F(BadInputRun, AHugeWidgetPathIsEchoedCut) {
    // 1 << 20 is 1048576, the byte count the error line has to quote.
    const std::string path(1 << 20, 'w');
    const RunResult r =
        run_skiffrun(headless({"--input", track("{\"frame\":3,\"click\":\"" + path + "\"}\n")}));
    EXPECT_EQ(r.exit_code, 1) << "a click on nothing fails the run";
    EXPECT_NE(r.err.find("Click on www"), std::string::npos) << r.err.substr(0, 2000);
    EXPECT_NE(r.err.find("(1048576 bytes)"), std::string::npos) << r.err.substr(0, 2000);
    // 64 KiB is a sixteenth of the path, so one full echo breaks the bound while ordinary log
    // lines fit.
    EXPECT_LT(r.err.size(), 64u * 1024) << "the path is echoed whole";
}

// 100 drags of 100,000 frames each: a frame-by-frame schedule would hold 10 million steps.
TEST_F(BadInputRun, LongDragsCostNoMemory) {
    // The same run without drags gives the memory baseline, so the limit below does not depend on
    // what the game itself needs.
    ChildProcess plain(skiffrun_command(headless({})));
    const auto baseline = plain.wait();
    ASSERT_EQ(baseline.exit_code, 0) << baseline.err;
    // In the lobby with no splash ad over it, so each drag lands on the tap area.
    std::string lines;
    for (int i = 0; i < 100; ++i) {
        // Starts spread over 20 frames, five drags on each, from BOOT_FRAMES + 2 to BOOT_FRAMES +
        // 21. All begin before the run ends at BOOT_FRAMES + 30, and none can finish.
        lines += "{\"frame\":" + std::to_string(BOOT_FRAMES + 2 + i % 20) +
                 ",\"drag\":[[100,100],[600,1200]],\"frames\":100000}\n";
    }
    ChildProcess dragged(
        skiffrun_command(headless({"--input", track(lines), "--set", "ad_fill=0"})));
    const auto ended = dragged.wait();
    ASSERT_EQ(ended.exit_code, 0) << ended.err;
    // Allows 100 MiB over the baseline. Ten million stored steps of 16 bytes each would already
    // take about 153 MiB.
    EXPECT_LT(ended.peak_kb, baseline.peak_kb + 100 * 1024)
        << "peak " << ended.peak_kb << " KB against " << baseline.peak_kb << " KB without drags";
}

TEST_F(BadInputRun, EventsOnADiskThatFillsUpAreAnError) {
    // Room for the first lines only: the disk fills up during the run.
    ChildOptions small_disk;
    small_disk.file_size_limit = 200;
    const RunResult ended =
        ChildProcess(skiffrun_command(headless({"--events", (dir_ / "events.jsonl").string(),
                                                "--bot", "perfect", "--frames", "600"})),
                     small_disk)
            .wait();
    EXPECT_EQ(ended.exit_code, 1) << ended.err;
    EXPECT_NE(ended.err.find("events.jsonl could not be written"), std::string::npos) << ended.err;
}

// Whatever ends it: the frame count, the game's own quit (the quit dialog's Yes, which saves
// both records first) or a quit from outside.
TEST_F(BadInputRun, ARecordedSessionReplaysToTheSameEvents) {
    const int lobby = BOOT_FRAMES + 20;
    const struct {
        const char* name;
        std::vector<std::string> input;  // what the recorded session plays
        const char* ends_with;           // an event of the recording's last frames
    } cases[] = {
        {"the built-in player", {"--bot", "perfect"}, "\"state\":\"kResult\""},
        {"quit-yes",
         {"--set", "ad_fill=0", "--input",
          track("{\"frame\":" + std::to_string(lobby) + ",\"back\":true}\n{\"frame\":" +
                std::to_string(lobby + 60) + ",\"click\":\"Canvas/Quit/panel/btn_yes\"}\n")},
         "\"file\":\"game_0.bytes\""},
        {"a quit from outside",
         {"--set", "ad_fill=0", "--input",
          track("{\"frame\":" + std::to_string(lobby) + ",\"quit\":true}\n")},
         "\"event\":\"App_Close\""},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no saved data carries over from the case before.
        TempFolder run;
        const auto record = run / "session.jsonl";
        // The name picks both the data folder and the events file. The recording and its replay
        // thus start from separate empty folders with the same seed and frame limit, leaving the
        // input as the difference between them.
        const auto args = [&](const std::string& name, std::vector<std::string> more) {
            std::vector<std::string> a = {"--headless",
                                          "--frames",
                                          "1500",
                                          "--seed",
                                          "5",
                                          "--data-dir",
                                          (run / name).string(),
                                          "--events",
                                          (run / (name + ".jsonl")).string()};
            a.insert(a.end(), more.begin(), more.end());
            return a;
        };
        std::vector<std::string> recording = c.input;
        recording.insert(recording.end(), {"--record", record.string()});
        const RunResult played = run_skiffrun(args("played", recording));
        ASSERT_EQ(played.exit_code, 0) << c.name << played.err;
        // The same settings; the recorded track instead of the original input.
        std::vector<std::string> replay = {"--input", record.string()};
        // Carries over only a setting that stands first in the case's input, so a new case must
        // put its single "--set" pair there. The "--bot" option is left out on purpose: the
        // recorded track takes the player's place.
        if (c.input[0] == "--set") replay.insert(replay.end(), {"--set", c.input[1]});
        const RunResult replayed = run_skiffrun(args("replayed", replay));
        ASSERT_EQ(replayed.exit_code, 0) << c.name << replayed.err;
        const std::string events = TempFolder::read(run / "played.jsonl");
        // Shows that the recording got as far as intended; without it, two equally short logs
        // would pass the comparison below.
        EXPECT_NE(events.find(c.ends_with), std::string::npos) << c.name << events;
        EXPECT_EQ(TempFolder::read(run / "replayed.jsonl"), events) << c.name;
    }
}

TEST_F(BadInputRun, QuitSignalsEndTheRunCleanly) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        TempFolder run;
        const auto events = run / "events.jsonl";
        const auto dump = run / "ui.jsonl";
        // Without "--frames" nothing but the signal is meant to end this run.
        ChildProcess child(
            skiffrun_command({"--headless", "--data-dir", (run / "data").string(), "--events",
                              events.string(), "--dump-ui", dump.string()}));
        ASSERT_TRUE(child.wait_for_err("Headless run without --frames")) << signal;
        // The session stores the leaving time; it starts once the boot has loaded the game.
        ASSERT_TRUE(child.wait_for_err("Dpi ")) << signal;
        child.send(signal);
        const auto ended = child.wait();
        EXPECT_EQ(ended.exit_code, 0) << "signal " << signal << "\n" << ended.err;
        EXPECT_NE(ended.err.find("(quit)"), std::string::npos) << ended.err;
        const std::string log = TempFolder::read(events);
        EXPECT_NE(log.find("\"event\":\"exit\""), std::string::npos) << log;
        EXPECT_TRUE(std::filesystem::exists(dump)) << signal;
        // Read after wait() has returned, when the child can no longer be writing the file.
        const std::string prefs = TempFolder::read(run / "data" / "prefs.json");
        EXPECT_NE(prefs.find("exit_time"), std::string::npos) << prefs;
    }
}

TEST_F(BadInputRun, AKilledRunsEventsEndOnAWholeLine) {
    const auto events = dir_ / "events.jsonl";
    ChildProcess child(skiffrun_command({"--headless", "--data-dir", (dir_ / "data").string(),
                                         "--events", events.string(), "--bot", "perfect"}));
    ASSERT_TRUE(child.wait_for_err("Headless run without --frames"));
    // Wait for the built-in player's first clicks to be logged, then kill it outright.
    ASSERT_TRUE(child.wait_until(
        [&] { return TempFolder::read(events).find("\"event\":\"state\"") != std::string::npos; }));
    // SIGKILL cannot be caught, so the child gets no chance to flush or finish a line; the log
    // holds just what had been written by then.
    child.send(SIGKILL);
    const auto ended = child.wait();
    EXPECT_EQ(ended.signal, SIGKILL);
    const std::string log = TempFolder::read(events);
    // back() on an empty string is undefined, so an empty log has to stop the test first.
    ASSERT_FALSE(log.empty());
    // A failure prints the last 200 characters at most; the size test keeps the unsigned
    // subtraction from wrapping on a shorter log.
    EXPECT_EQ(log.back(), '\n') << log.substr(log.size() > 200 ? log.size() - 200 : 0);
}

}  // namespace
