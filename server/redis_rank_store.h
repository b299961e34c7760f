#pragma once
// The store for scale: one Redis sorted set per board (member id -> best distance in cm) and two
// hashes beside it for nicknames and countries. The three keys share a hash tag, so a Redis
// Cluster keeps a board on one slot and a report stays one MULTI/EXEC.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rank_store.h"
#include "redis_connection.h"

class RedisRankStore : public RankStore {
public:
    static constexpr int TIMEOUT_MS = 2000;  // connect and per-command

    // `address` is "redis://HOST:PORT"; checks that the server answers before returning.
    static std::unique_ptr<RedisRankStore> open(const std::string& address, std::string& error);

    StoreResult<int64_t> report_best(const std::string& board, const BestReport& report) override;
    StoreResult<RankList> rank_list(const std::string& board, const std::string& gsn,
                                    int count) override;
    StoreResult<std::optional<MemberRecord>> find_member(const std::string& board,
                                                         const std::string& gsn) override;

    static std::string board_key(const std::string& board);

private:
    RedisRankStore(std::string host, int port) : host_(std::move(host)), port_(port) {}
    // Runs the commands on an idle connection (a new one when none is idle).
    std::vector<RedisReply> run(const std::vector<RedisCommand>& commands, std::string& error);
    std::unique_ptr<RedisConnection> acquire(std::string& error);
    void release(std::unique_ptr<RedisConnection> connection);
    bool read_names(const std::string& board, RankList& list, std::string& error);

    std::string host_;
    int port_;
    std::mutex idle_mutex_;
    std::vector<std::unique_ptr<RedisConnection>> idle_;
};
