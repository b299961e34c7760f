/*
 * Starts the binary with posix_spawn, sends its stdout and stderr to files in a temporary folder,
 * waits for it to end and only then reads both files back. Files rather than pipes mean a child
 * with much output can't block on a full pipe while the parent waits.
 */
#include "skiffrun_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/temp_folder.h"

extern char** environ;

namespace {

// Inherited entries named in env are dropped first, so no name appears twice: with A=1 and B=1
// inherited, {A: "", B: "2"} yields only B=2.
std::vector<std::string> merged_environment(const std::map<std::string, std::string>& env) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (env.count(name) == 0) out.push_back(entry);
    }
    for (const auto& [name, value] : env) {
        if (!value.empty()) out.push_back(name + "=" + value);
    }
    return out;
}

// The pointers borrow from texts, which must outlive them and stay unmodified; the closing null
// ends the array for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

RunResult run_skiffrun(const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env) {
    TempFolder capture;
    const std::string out_file = (capture / "stdout").string();
    const std::string err_file = (capture / "stderr").string();

    std::vector<std::string> argv_texts = {SKIFFRUN_BINARY};
    argv_texts.insert(argv_texts.end(), args.begin(), args.end());
    std::vector<std::string> env_texts = merged_environment(env);
    auto argv = pointers(argv_texts);
    auto envp = pointers(env_texts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    RunResult result;
    // posix_spawn returns the error number itself, hence strerror(rc); on failure exit_code keeps
    // its -1.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.err = std::string("spawn failed: ") + std::strerror(rc);
        return result;
    }
    int status = 0;
    // A signal can interrupt the wait, so EINTR retries it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal leaves exit_code at -1.
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    result.out = TempFolder::read(out_file);
    result.err = TempFolder::read(err_file);
    return result;
}
