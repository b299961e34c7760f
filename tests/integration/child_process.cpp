/*
 * Starts a program with fork and exec, hands it a prepared stdin, gathers its stdout and stderr on
 * a background thread and reports how it ended. The constructor builds the path, argument and
 * environment arrays and pipes before fork, then learns from a status pipe whether exec worked.
 * From then on the reader thread appends to out_ and err_ under mutex_, while the calling thread
 * looks at copies of them. wait() reaps the child first, then wakes and joins the reader, and
 * keeps the result for later calls, including the one the destructor makes through kill_now().
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace {

// This process's environment with the changes: "" removes a variable.
std::vector<std::string> child_environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        // An entry reads NAME=value. A name found in changes is dropped here and added below only
        // with a non-empty value, so an old value never stands beside its replacement.
        const std::string entry(*e);
        if (changes.count(entry.substr(0, entry.find('='))) == 0) out.push_back(entry);
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty()) out.push_back(name + "=" + value);
    }
    return out;
}

// The pointers lead into the strings of texts, so that vector must stay alive and unchanged until
// execve has used them. The closing null is how execve finds the end of the array.
std::vector<char*> c_strings(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// The program's path: as given when it has a slash, else the first match in PATH; empty when
// there is none. Looked up before fork, where the child may only make exec-safe calls.
std::string program_path(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        // With "/usr/bin:/bin" the colon is at 8, so the first candidate lies in /usr/bin and 9
        // characters go. "/bin" has no colon, so both limits fall back to its length, 4, and the
        // loop ends on an empty view.
        const size_t colon = std::min(dirs.find(':'), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        dirs.remove_prefix(std::min(colon + 1, dirs.size()));
    }
    return "";
}

// A descriptor that reads the text and then ends, for the child's stdin.
int input_descriptor(const std::string& text) {
    if (text.empty()) return open("/dev/null", O_RDONLY | O_CLOEXEC);
    // The whole text sits in a memory file before the child starts, so a long input cannot block
    // the parent the way a full pipe would.
    const int fd = memfd_create("stdin", MFD_CLOEXEC);
    size_t done = 0;
    while (fd >= 0 && done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    // The writes left the offset at the end, and the child's stdin shares that offset: without the
    // rewind it would read nothing.
    if (fd >= 0) lseek(fd, 0, SEEK_SET);
    return fd;
}

std::string signal_text(int signal) {
    const char* name = strsignal(signal);
    return std::to_string(signal) + " (" + (name ? name : "unknown") + ")";
}

// Reads everything in the pipe now; false once the pipe has ended.
bool drain(int fd, std::string& into) {
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            // An empty pipe that is still open gives EAGAIN, hence true; end of file or another
            // error gives false. This relies on the descriptor being non-blocking, or read would
            // wait here with the caller's mutex held.
            return n < 0 && errno == EAGAIN;
        }
    }
}

struct ChildSetup {
    int stdin_fd, stdout_fd, stderr_fd, status_fd;
    const std::optional<long>& file_size_limit;
    // The launcher's pid, taken before fork: a different getppid() in the child means the launcher
    // has already died.
    pid_t parent;
};

// In the forked child: only exec-safe calls from here on. If exec fails, its errno goes to the
// parent through the status pipe, which closes by itself when exec succeeds.
[[noreturn]] void become_child(const ChildSetup& s, const char* path, char* const argv[],
                               char* const envp[]) {
    // Dies with the test process, and not after it has already gone.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != s.parent) _exit(127);
    // A blocked-signal mask survives exec, so one inherited from the test process could keep a
    // SIGTERM from reaching the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int error = 0;
    if (dup2(s.stdin_fd, 0) < 0 || dup2(s.stdout_fd, 1) < 0 || dup2(s.stderr_fd, 2) < 0) {
        error = errno;
    } else if (s.file_size_limit) {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(*s.file_size_limit);
        // An ignored signal stays ignored across exec, so this reaches the program itself.
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) error = errno;
    }
    if (error == 0) {
        execve(path, argv, envp);
        error = errno;
    }
    [[maybe_unused]] const ssize_t n = write(s.status_fd, &error, sizeof error);
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, ChildOptions options)
    : program_(argv.empty() ? "" : argv[0]) {
    const std::string path = argv.empty() ? "" : program_path(argv[0]);
    if (path.empty()) {
        start_error_ = "cannot start '" + program_ + "': no such program";
        return;
    }
    std::vector<std::string> env = child_environment(options.env);
    const auto argv_ptrs = c_strings(argv);
    const auto env_ptrs = c_strings(env);
    const int input = input_descriptor(options.input);
    int out[2] = {-1, -1}, err[2] = {-1, -1}, status[2] = {-1, -1};
    if (input < 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
        pipe2(status, O_CLOEXEC) != 0 || pipe2(wake_pipe_, O_CLOEXEC) != 0) {
        start_error_ = "cannot start " + path + ": " + std::strerror(errno);
        for (int fd : {input, out[0], out[1], err[0], err[1], status[0], status[1]}) {
            if (fd >= 0) close(fd);
        }
        return;
    }
    const ChildSetup setup{input, out[1], err[1], status[1], options.file_size_limit, getpid()};
    pid_ = fork();
    if (pid_ == 0) become_child(setup, path.c_str(), argv_ptrs.data(), env_ptrs.data());
    int exec_error = pid_ < 0 ? errno : 0;
    // The parent must drop its own write ends before it reads. While status[1] stayed open here,
    // the read below would never see the end after a successful exec, and the output pipes would
    // never end either.
    for (int fd : {input, out[1], err[1], status[1]}) close(fd);
    out_pipe_ = out[0];
    err_pipe_ = err[0];
    // Blocks until exec is decided: end of file leaves exec_error at 0, while a failed exec
    // delivers its errno.
    while (pid_ > 0 && read(status[0], &exec_error, sizeof exec_error) < 0 && errno == EINTR) {
    }
    close(status[0]);
    if (exec_error != 0) {
        start_error_ = "cannot start " + path + ": " + std::strerror(exec_error);
        // The child that failed to exec is reaped here; with pid_ at -1, wait() then skips its own
        // reaping and leaves exit_code at -1.
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    reader_ = std::thread([this] { read_output(); });
}

ChildProcess::~ChildProcess() {
    // The order matters: the reader uses these descriptors until it is joined, so they are closed
    // last. If wait() has already run, no signal is sent.
    kill_now();
    stop_reading();
    for (int fd : {out_pipe_, err_pipe_, wake_pipe_[0], wake_pipe_[1]}) {
        if (fd >= 0) close(fd);
    }
}

std::string ChildProcess::out() const {
    const std::lock_guard lock(mutex_);
    return out_;
}

std::string ChildProcess::err() const {
    const std::lock_guard lock(mutex_);
    return err_;
}

bool ChildProcess::running() const {
    // With WNOHANG, waitid also succeeds for a child that is still alive and then leaves si_pid at
    // 0.
    siginfo_t info{};
    // Looks without reaping, so wait() still gets the exit status.
    return pid_ > 0 &&
           waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

bool ChildProcess::wait_until(const std::function<bool()>& ready,
                              std::chrono::milliseconds within) const {
    const auto give_up = std::chrono::steady_clock::now() + within;
    while (!ready()) {
        // ready() is asked once more because its answer may have changed since the loop's check.
        if (!running() || std::chrono::steady_clock::now() > give_up) return ready();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool ChildProcess::wait_for_err(std::string_view text, std::chrono::milliseconds within) const {
    return wait_until([&] { return err().find(text) != std::string::npos; }, within);
}

void ChildProcess::send(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
}

RunResult ChildProcess::wait() {
    if (ended_) return *ended_;
    RunResult r;
    if (pid_ > 0) {
        int status = 0;
        rusage usage{};
        while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        // Once reaped, the pid may be given to another process; -1 keeps send() from signalling
        // that one.
        pid_ = -1;
        if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
        r.peak_kb = usage.ru_maxrss;
    }
    // Comes after the reaping, when the child can write no more, so the reader's last drain takes
    // all it left. After the join, out_ and err_ no longer change.
    stop_reading();
    r.out = out();
    r.err = err();
    if (!start_error_.empty()) r.err += start_error_ + "\n";
    if (r.signal != 0) r.err += program_ + " was killed by signal " + signal_text(r.signal) + "\n";
    ended_ = r;
    return r;
}

RunResult ChildProcess::kill_now() {
    send(SIGKILL);
    return wait();
}

// Collects both streams until they end, or until told the child is gone: then it takes what the
// child left in the pipes and stops, even if a process the child started still holds them.
void ChildProcess::read_output() {
    for (int fd : {out_pipe_, err_pipe_}) {
        if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    bool out_open = out_pipe_ >= 0, err_open = err_pipe_ >= 0;
    bool draining = false;
    while ((out_open || err_open) && !draining) {
        // poll skips a negative descriptor, so a stream that has ended no longer wakes the loop.
        pollfd fds[3] = {{out_open ? out_pipe_ : -1, POLLIN, 0},
                         {err_open ? err_pipe_ : -1, POLLIN, 0},
                         {wake_pipe_[0], POLLIN, 0}};
        // The wait happens without the mutex, so out() and err() stay usable meanwhile. After an
        // interrupted poll the revents are still 0 and the loop just goes round.
        if (poll(fds, 3, -1) < 0 && errno != EINTR) break;
        draining = fds[2].revents != 0;
        const std::lock_guard lock(mutex_);
        if (out_open && (fds[0].revents != 0 || draining)) out_open = drain(out_pipe_, out_);
        if (err_open && (fds[1].revents != 0 || draining)) err_open = drain(err_pipe_, err_);
    }
}

void ChildProcess::stop_reading() {
    if (!reader_.joinable()) return;
    const char wake = 1;
    [[maybe_unused]] const ssize_t n = write(wake_pipe_[1], &wake, 1);
    reader_.join();
}

std::vector<std::string> skiffrun_command(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {SKIFFRUN_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

RunResult run_skiffrun(const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env) {
    ChildOptions options;
    options.env = env;
    // wait() has no time limit, so the arguments must make the run end by itself.
    return ChildProcess(skiffrun_command(args), options).wait();
}
