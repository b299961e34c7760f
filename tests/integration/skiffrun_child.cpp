/*
 * Starts the game with fork and exec and collects its stderr through a pipe, which a reader thread
 * empties into a buffer under a mutex, so the child never stalls on a full pipe. Tests poll the
 * buffer or a condition of their own while the child runs, then wait() reaps it and joins the
 * thread.
 */
#include "skiffrun_child.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

extern char** environ;

SkiffrunChild::SkiffrunChild(const std::vector<std::string>& args,
                             std::optional<long> file_size_limit) {
    // Everything the child needs is made before fork: after it only exec-safe calls.
    std::vector<std::string> texts = {SKIFFRUN_BINARY};
    texts.insert(texts.end(), args.begin(), args.end());
    // These pointers lead into texts, which must not change before exec.
    std::vector<char*> argv;
    for (auto& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    rlimit limit{};
    if (file_size_limit) limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(*file_size_limit);
    int fds[2];
    // On failure pid_ stays -1, which the other methods take as no child. The close-on-exec flag
    // is not copied by dup2, so the game keeps only its stderr.
    if (pipe2(fds, O_CLOEXEC) != 0) return;

    pid_ = fork();
    if (pid_ == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0 || dup2(fds[1], 2) < 0) _exit(127);
        if (file_size_limit) {
            // An ignored signal stays ignored across exec, so the write returns an error instead
            // of killing the game.
            signal(SIGXFSZ, SIG_IGN);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
        }
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    // While the parent held this end open, the reader would never see the end of the pipe and
    // joining it would hang.
    close(fds[1]);
    err_pipe_ = fds[0];
    reader_ = std::thread([this] {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(err_pipe_, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
            if (n <= 0) continue;
            const std::lock_guard lock(mutex_);
            err_.append(buffer, static_cast<size_t>(n));
        }
    });
}

SkiffrunChild::~SkiffrunChild() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        wait();
    }
    if (reader_.joinable()) reader_.join();
    if (err_pipe_ >= 0) close(err_pipe_);
}

std::string SkiffrunChild::log() const {
    const std::lock_guard lock(mutex_);
    return err_;
}

bool SkiffrunChild::wait_until(const std::function<bool()>& ready) const {
    while (!ready()) {
        // Zeroed because waitid with WNOHANG also succeeds when the child is still running; si_pid
        // then stays 0.
        siginfo_t info{};
        // Looks without reaping, so wait() still gets the exit status.
        if (pid_ <= 0 ||
            waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            info.si_pid != 0) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool SkiffrunChild::wait_for_log(std::string_view text) const {
    return wait_until([&] { return log().find(text) != std::string::npos; });
}

void SkiffrunChild::send(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
}

SkiffrunChild::Ended SkiffrunChild::wait() {
    Ended ended;
    if (pid_ <= 0) return ended;
    int status = 0;
    rusage usage{};
    while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // Once reaped, the number may go to another process, so send() and the destructor must not
    // signal it.
    pid_ = -1;
    if (reader_.joinable()) reader_.join();  // the pipe closes with the child
    if (WIFEXITED(status)) ended.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    ended.peak_kb = usage.ru_maxrss;
    ended.err = log();
    return ended;
}
