#pragma once
// A private redis-server from Debian's package for tests and load runs: loopback only, no
// persistence, in its own temporary directory, stopped when the object goes.
#include <sys/types.h>

#include <memory>
#include <string>

#include "temp_dir.h"

class RedisProcess {
public:
    // nullptr with the reason in `error` (for instance: redis-server is not installed).
    static std::unique_ptr<RedisProcess> start(std::string& error);
    ~RedisProcess();
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    int port() const { return port_; }
    std::string address() const { return "redis://127.0.0.1:" + std::to_string(port_); }

private:
    RedisProcess() : dir_("skiffrun-redis") {}
    bool launch(const std::string& binary, int port, std::string& error);
    bool wait_until_ready(std::string& error);
    void terminate();

    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};
