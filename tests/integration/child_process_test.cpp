// The launcher every integration test starts programs with: what it feeds and captures, and that
// a child that cannot start, dies of a signal or leaves a process behind is reported, not hung on.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "child_process.h"
#include "platform/temp_folder.h"

namespace {

ChildOptions child_options(std::map<std::string, std::string> env, std::string input = "") {
    ChildOptions options;
    options.env = std::move(env);
    options.input = std::move(input);
    return options;
}

TEST(ChildProcessTest, FeedsStdinAndKeepsTheStreamsApart) {
    // cat returns only when stdin ends, so reaching the echo shows that the input is closed after
    // its text. Exit code 3 differs from both success and the -1 of a child that never exited.
    const RunResult r =
        ChildProcess({"sh", "-c", "cat; echo to-err >&2; exit 3"}, child_options({}, "fed\n"))
            .wait();
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.out, "fed\n");
    EXPECT_EQ(r.err, "to-err\n");
}

TEST(ChildProcessTest, EnvironmentChangesSetAndRemoveVariables) {
    ASSERT_NE(std::getenv("PATH"), nullptr);
    // env is still found although PATH is removed, because the lookup uses the test process's own
    // PATH, not the child's.
    const RunResult r =
        ChildProcess({"env"}, child_options({{"SKIFF_SET", "on"}, {"PATH", ""}})).wait();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The added newline lets the first line match too, and keeps a name that merely ends in PATH
    // from counting as PATH.
    const std::string lines = "\n" + r.out;
    EXPECT_NE(lines.find("\nSKIFF_SET=on\n"), std::string::npos) << r.out;
    EXPECT_EQ(lines.find("\nPATH="), std::string::npos) << r.out;
}

TEST(ChildProcessTest, AProgramThatCannotStartSaysWhy) {
    TempFolder dir;
    const struct {
        const char* name;
        std::string program;
        const char* says;
    } cases[] = {
        {"not on PATH", "skiffrun-no-such-tool", "no such program"},
        {"no such file", (dir / "missing").string(), "No such file"},
        {"not executable", dir.write("plain.txt", "text").string(), "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess child({c.program});
        EXPECT_FALSE(child.started());
        const RunResult r = child.wait();
        EXPECT_EQ(r.exit_code, -1);
        EXPECT_NE(r.err.find("cannot start"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(ChildProcessTest, AChildEndedByASignalIsReportedAsSuch) {
    const RunResult crashed = ChildProcess({"sh", "-c", "echo before >&2; kill -SEGV $$"}).wait();
    EXPECT_EQ(crashed.exit_code, -1);
    EXPECT_EQ(crashed.signal, SIGSEGV);
    EXPECT_EQ(crashed.err.rfind("before\n", 0), 0u) << crashed.err;
    EXPECT_NE(crashed.err.find("sh was killed by signal 11"), std::string::npos) << crashed.err;

    ChildProcess sleeper({"sleep", "600"});
    sleeper.send(SIGTERM);
    EXPECT_EQ(sleeper.wait().signal, SIGTERM);
    // The first wait() has reaped the child, so SIGKILL goes nowhere and the stored result comes
    // back.
    EXPECT_EQ(sleeper.kill_now().signal, SIGTERM) << "asked again, the same answer";
}

TEST(ChildProcessTest, WaitingForTextGivesUpWhenItCannotCome) {
    ChildProcess ended({"sh", "-c", "echo not-yet >&2"});
    // The child's end stops the wait, long before the two minutes of PATIENCE.
    EXPECT_FALSE(ended.wait_for_err("ready"));
    EXPECT_EQ(ended.wait().exit_code, 0);

    ChildProcess silent({"sleep", "600"});
    EXPECT_FALSE(silent.wait_for_err("ready", std::chrono::milliseconds(50)));

    // exec puts sleep in the shell's place under the same pid, so the kill ends sleep itself and
    // leaves no process behind.
    ChildProcess talking({"sh", "-c", "echo ready >&2; exec sleep 600"});
    EXPECT_TRUE(talking.wait_for_err("ready"));
    EXPECT_EQ(talking.kill_now().signal, SIGKILL);
}

// A process the child started keeps its output pipes open after the child has gone.
TEST(ChildProcessTest, AProcessLeftBehindDoesNotHoldUpTheWait) {
    // The background sleep inherits both pipes, so they do not end with the shell; the wake pipe
    // is what lets the reader stop.
    const RunResult r = ChildProcess({"sh", "-c", "sleep 600 & echo $!"}).wait();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const int left = std::atoi(r.out.c_str());
    // atoi gives 0 when there is no number, and kill with pid 0 would hit the test's own process
    // group.
    ASSERT_GT(left, 0) << r.out;
    kill(left, SIGKILL);
}

}  // namespace
