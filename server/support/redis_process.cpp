/*
 * Runs redis-server as a child process and tracks it through pid_, which in the parent is positive
 * only while there is a child to stop or reap. start() finds the binary, picks a port, launches
 * the server and polls it with PING, trying again on a new port when that fails. Each path that
 * reaps the child sets pid_ back to -1, so a later stop cannot signal a process id that the system
 * has given to someone else. restart() relies on the port, flags and directory that start() left
 * in the object.
 */
#include "redis_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "redis_connection.h"

namespace {

constexpr int START_ATTEMPTS = 3;  // another process may take the free port first
constexpr auto READY_WAIT = std::chrono::seconds(10);
constexpr auto POLL_STEP = std::chrono::milliseconds(20);
constexpr auto STOP_WAIT = std::chrono::seconds(5);

std::string find_in_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    // The fixed directories come last, as a fallback when PATH is unset or lacks them.
    std::istringstream dirs(std::string(path ? path : "") + ":/usr/bin:/usr/sbin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

constexpr int MAX_PORT_PICKS = 200;
constexpr int CLUSTER_BUS_OFFSET = 10000;
constexpr int MAX_PORT = 65535;

// A loopback port nobody listens on right now (`wanted`, or any when 0).
int free_loopback_port(int wanted = 0) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the kernel choose a free port; getsockname below reads its choice back.
    address.sin_port = htons(static_cast<uint16_t>(wanted));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    // Closing gives the port up again, so the result is a hint and not a reservation; start()
    // copes with losing it by retrying.
    close(fd);
    return port;
}

bool loopback_port_free(int port) {
    return free_loopback_port(port) == port;
}

}  // namespace

std::unique_ptr<RedisProcess> RedisProcess::start(std::string& error,
                                                  const std::vector<std::string>& extra) {
    const std::string binary = find_in_path("redis-server");
    if (binary.empty()) {
        error =
            "redis-server is not installed; the Redis tests need it "
            "(tools/install-packages.sh installs the Debian package redis-server)";
        return nullptr;
    }
    std::unique_ptr<RedisProcess> redis(new RedisProcess());
    redis->binary_ = binary;
    redis->extra_ = extra;
    if (!redis->dir_.ok()) {
        error = "cannot make a temporary directory for redis-server";
        return nullptr;
    }
    // A cluster node also listens on its port + 10,000 (the cluster bus).
    const bool cluster = std::find(extra.begin(), extra.end(), "--cluster-enabled") != extra.end();
    // A pick without a usable bus port costs one of the 200 picks but no attempt. Port 56,000 is
    // passed over because 56,000 + 10,000 = 66,000 exceeds 65,535; port 40,000 is tried if 50,000
    // is free too.
    for (int attempt = 0, picks = 0; attempt < START_ATTEMPTS && picks < MAX_PORT_PICKS; ++picks) {
        const int port = free_loopback_port();
        if (cluster && (port + CLUSTER_BUS_OFFSET > MAX_PORT ||
                        !loopback_port_free(port + CLUSTER_BUS_OFFSET))) {
            continue;
        }
        ++attempt;
        if (port != 0 && redis->launch(port, error) && redis->wait_until_ready(error)) {
            return redis;
        }
        // Stops a server that started but did not answer in time, before the next launch()
        // overwrites pid_.
        redis->terminate();
    }
    return nullptr;
}

bool RedisProcess::launch(int port, std::string& error) {
    const std::string& binary = binary_;
    port_ = port;
    const std::string log = (dir_.path() / "redis.log").string();
    std::vector<std::string> args = {binary,
                                     "--port",
                                     std::to_string(port),
                                     "--bind",
                                     "127.0.0.1",
                                     "--save",
                                     "",
                                     "--appendonly",
                                     "no",
                                     "--dir",
                                     dir_.path().string(),
                                     "--daemonize",
                                     "no",
                                     "--protected-mode",
                                     "yes"};
    args.insert(args.end(), extra_.begin(), extra_.end());
    std::vector<char*> argv;
    // The pointers borrow from args, which must stay unchanged until execv has run.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) {
        error = "cannot fork redis-server";
        return false;
    }
    if (pid_ == 0) {
        // O_APPEND keeps the earlier output when a further attempt or restart() logs to the same
        // file.
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
        }
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    return true;
}

bool RedisProcess::wait_until_ready(std::string& error) {
    const auto deadline = std::chrono::steady_clock::now() + READY_WAIT;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // Notices an early exit at once, for instance when the port was taken meanwhile, instead
        // of after the full wait. This waitpid also reaps the child, hence the reset of pid_.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error = "redis-server exited at start (see its log in " + dir_.path().string() + ")";
            return false;
        }
        std::string ignored;
        if (auto connection = RedisConnection::connect("127.0.0.1", port_, 500, ignored)) {
            const auto replies = connection->pipeline({{"PING"}}, ignored);
            // Only a status reply counts as ready; after an error reply the loop polls on.
            if (!replies.empty() && replies[0]->type == REDIS_REPLY_STATUS) return true;
        }
        std::this_thread::sleep_for(POLL_STEP);
    }
    error = "redis-server did not answer within 10 s on port " + std::to_string(port_);
    return false;
}

// Sends SIGTERM, polls for up to 5 s, then falls back to SIGKILL and a blocking wait so that no
// zombie stays behind. Without a child it does nothing, so start() can call it after any failed
// attempt.
void RedisProcess::terminate() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + STOP_WAIT;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(POLL_STEP);
    }
    pid_ = -1;
}

void RedisProcess::kill_hard() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool RedisProcess::restart(std::string& error) {
    // Refuses while a child is still tracked, since launch() would overwrite its pid_.
    return pid_ <= 0 && launch(port_, error) && wait_until_ready(error);
}

// The body runs before dir_ is destroyed, so the server has stopped when its directory is removed.
RedisProcess::~RedisProcess() {
    terminate();
}
