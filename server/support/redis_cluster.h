#pragma once
// A private Redis Cluster for tests and load runs: three masters with a replica each on
// loopback, joined by Debian's redis-cli, with a short node time-out so a fail-over completes
// within seconds.
#include <memory>
#include <string>
#include <vector>

#include "redis_process.h"

class RedisCluster {
public:
    static constexpr int NODE_TIMEOUT_MS = 1000;

    // nullptr with the reason in `error`; `replicas` per master (0 or 1).
    static std::unique_ptr<RedisCluster> start(int replicas, std::string& error);

    // "redis://127.0.0.1:PORT" of the first node, for a store to start from.
    std::string address() const { return nodes_.front()->address(); }
    std::vector<int> ports() const;
    // The port of the master that serves a slot now; 0 when unknown.
    int master_of(size_t slot) const;
    RedisProcess& node(int port);
    // Until every node reports the cluster whole (all slots served, state ok), and every master
    // has its replicas linked; false when that did not come within the wait.
    bool wait_healthy(std::string& error) const;

private:
    RedisCluster() = default;
    bool create(int replicas, std::string& error) const;

    std::vector<std::unique_ptr<RedisProcess>> nodes_;
    int replicas_ = 0;
};
