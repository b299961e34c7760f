#pragma once
// A private redis-server from Debian's package for tests and load runs: loopback only, no
// persistence, in its own temporary directory, stopped when the object goes.
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "temp_dir.h"

class RedisProcess {
public:
    // nullptr with the reason in `error` (for instance: redis-server is not installed).
    // `extra` flags follow the defaults (a cluster node's, for instance).
    static std::unique_ptr<RedisProcess> start(std::string& error,
                                               const std::vector<std::string>& extra = {});
    ~RedisProcess();
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    int port() const { return port_; }
    // SIGKILL, as a crash: nothing is flushed.
    void kill_hard();
    // Starts it again on the same port and directory after kill_hard().
    bool restart(std::string& error);
    std::string address() const { return "redis://127.0.0.1:" + std::to_string(port_); }

private:
    RedisProcess() : dir_("skiffrun-redis") {}
    bool launch(int port, std::string& error);
    bool wait_until_ready(std::string& error);
    void terminate();

    TempDir dir_;
    std::string binary_;
    std::vector<std::string> extra_;
    pid_t pid_ = -1;
    int port_ = 0;
};
