#pragma once
// Sends commands to the Redis node that holds their key: one server, or a Redis Cluster whose
// slot map is read from the nodes (CLUSTER SLOTS) and followed through MOVED and ASK answers,
// resharding and fail-overs. Connections are pooled per node; safe to call from many threads.
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "redis_connection.h"

class RedisRouter {
public:
    static constexpr int TIMEOUT_MS = 2000;  // connect and per-command
    static constexpr size_t SLOTS = 16384;
    // Long enough for a cluster to promote a replica of a failed node.
    static constexpr std::chrono::milliseconds RETRY_WINDOW{8000};

    // Reaches the seed node and, when it is part of a cluster, reads the slot map.
    static std::unique_ptr<RedisRouter> open(const std::string& host, int port, std::string& error);

    // The cluster slot of a key (its {hash tag} when it has one).
    static size_t slot_of(const std::string& key);
    bool cluster() const { return cluster_; }

    // Runs the commands, all on `key`'s slot, as one pipeline on the node that serves it.
    // Empty with the reason in `error` when no node answered within the retry window.
    std::vector<RedisReply> run(const std::string& key, const std::vector<RedisCommand>& commands,
                                std::string& error);

private:
    RedisRouter(std::string host, int port) : seed_(host + ":" + std::to_string(port)) {}
    // True when the map was read; false (with cluster_ unset) from a server without cluster.
    bool refresh(std::string& error);
    bool read_slots(RedisConnection& connection, const std::string& asked, std::string& error);
    std::string node_for(size_t slot);
    std::unique_ptr<RedisConnection> acquire(const std::string& node, std::string& error);
    void release(const std::string& node, std::unique_ptr<RedisConnection> connection);
    void forget(const std::string& node);
    std::vector<std::string> known_nodes();

    std::string seed_;
    bool cluster_ = false;
    std::mutex mutex_;
    std::array<std::string, SLOTS> slots_;  // "host:port" of the master of each slot
    std::map<std::string, std::vector<std::unique_ptr<RedisConnection>>> idle_;
};
