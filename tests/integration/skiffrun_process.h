// Runs the real skiffrun binary as a child process and collects its exit code and output.
#pragma once

#include <map>
#include <string>
#include <vector>

struct RunResult {
    int exit_code = -1;  // -1: did not exit normally
    std::string out;
    std::string err;
};

// env: variables to set ("" as a value removes the variable) over this process's environment.
RunResult run_skiffrun(const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env = {});
