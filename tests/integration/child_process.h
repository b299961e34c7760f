// The programs the integration tests start: the real skiffrun binary, and the helpers in front of
// or beside it (unshare, Xvfb). A child gets its arguments, environment changes and a text on
// stdin; its stdout and stderr are read through pipes while it runs, so a test can wait for a
// line, signal it, and learn how it ended. A child still running when its object goes is killed
// and reaped, and it is killed too if the test process dies first.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct RunResult {
    int exit_code = -1;  // -1: it did not exit (killed by a signal, or never started)
    int signal = 0;      // the signal that killed it, or 0
    long peak_kb = 0;    // peak resident memory, kilobytes
    std::string out;
    // Its stderr, followed by a line saying so when it was killed; why when it never started.
    std::string err;
};

struct ChildOptions {
    // Set over this process's environment; "" as a value removes the variable.
    std::map<std::string, std::string> env;
    std::string input;  // all of its stdin
    // Bytes any file of the child may grow to (SIGXFSZ ignored, so a write past it fails as on
    // a full disk). Its stdout and stderr are pipes, which have no such limit.
    std::optional<long> file_size_limit;
};

class ChildProcess {
public:
    // How long wait_until waits for a running child by default: a child that never gets there
    // fails the test instead of hanging it.
    static constexpr std::chrono::milliseconds PATIENCE = std::chrono::minutes(2);

    // argv[0] is a path, or a name looked up in PATH.
    explicit ChildProcess(std::vector<std::string> argv, ChildOptions options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return start_error_.empty(); }
    // What it has written so far.
    std::string out() const;
    std::string err() const;

    // Waits until ready() holds; false when the child ended first or `within` ran out.
    bool wait_until(const std::function<bool()>& ready,
                    std::chrono::milliseconds within = PATIENCE) const;
    bool wait_for_err(std::string_view text, std::chrono::milliseconds within = PATIENCE) const;
    void send(int signal) const;
    // Waits for the end; asked again, the same answer.
    RunResult wait();
    RunResult kill_now();

private:
    bool running() const;
    void read_output();
    void stop_reading();

    std::string program_;
    std::string start_error_;
    pid_t pid_ = -1;
    int out_pipe_ = -1;
    int err_pipe_ = -1;
    int wake_pipe_[2] = {-1, -1};  // tells the reader the child is gone
    std::thread reader_;
    mutable std::mutex mutex_;
    std::string out_;
    std::string err_;
    std::optional<RunResult> ended_;
};

// The skiffrun binary's command line with these arguments.
std::vector<std::string> skiffrun_command(const std::vector<std::string>& args);
// Runs the skiffrun binary to its end. env as in ChildOptions.
RunResult run_skiffrun(const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env = {});
