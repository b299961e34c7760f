// A program started in the background, for tests that need a second process alive at the same
// time (two games on one folder) or a program other than skiffrun in front of it (unshare).
// Killed and reaped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/temp_folder.h"

class ChildProcess {
public:
    // argv[0] is the program's path; the environment is this process's.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits for the end; the exit code, or -1 when it did not exit normally.
    int wait();
    void kill_now();
    std::string out() const { return TempFolder::read(output_ / "stdout"); }
    std::string err() const { return TempFolder::read(output_ / "stderr"); }

private:
    TempFolder output_;
    pid_t pid_ = -1;
};
