#pragma once
// The store for scale: a board is one Redis sorted set (member id -> best distance in cm) with
// two hashes beside it for nicknames and countries, under one hash tag. With shards > 1 the
// board is split by a hash of the member id into that many such triples, which a Redis Cluster
// spreads over its nodes: a report touches its member's shard alone (one script call), a list
// merges the shards' tops and sums a rank from the shards' counts. The top list is kept for
// about a second as the SQLite store keeps it (TopListCache): a report through this server that
// enters it drops it, one through another server shows within the list's life.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "rank_store.h"
#include "redis_router.h"
#include "top_list_cache.h"

struct RedisStoreAddress {
    std::string host;
    int port = 0;
    int shards = 1;    // sorted sets per board; fixed for the life of the data
    int replicas = 0;  // replicas that must hold a report before it is answered (WAIT)
};

class RedisRankStore : public RankStore {
public:
    static constexpr int MAX_SHARDS = 1024;
    static constexpr std::chrono::milliseconds TOP_LIST_LIFE{1000};

    // "redis://HOST:PORT[?shards=N][&replicas=N]"; false with the reason for another text.
    static bool parse_address(const std::string& text, RedisStoreAddress& address,
                              std::string& error);
    // Checks that the server (or a cluster node) answers before returning.
    static std::unique_ptr<RedisRankStore> open(const std::string& address, std::string& error);

    StoreResult<int64_t> report_best(const std::string& board, const BestReport& report) override;
    StoreResult<RankList> rank_list(const std::string& board, const std::string& gsn,
                                    int count) override;
    StoreResult<std::optional<MemberRecord>> find_member(const std::string& board,
                                                         const std::string& gsn) override;

    // The sorted set of a board's shard ("skiffrun:rank:{681}" for an unsharded board).
    static std::string board_key(const std::string& board, int shard = 0, int shards = 1);
    int shard_of(const std::string& gsn) const;

private:
    // A Lua script called by its SHA1 (EVALSHA), sent whole (EVAL) to a node that lacks it.
    struct Script {
        const char* text;
        std::string sha;
    };

    RedisRankStore(RedisStoreAddress address, std::unique_ptr<RedisRouter> router);
    // Loads both scripts (SCRIPT LOAD) for their SHA1s.
    bool load_scripts(std::string& error);
    std::vector<RedisReply> run(const std::string& key, const std::vector<RedisCommand>& commands,
                                std::string& error) {
        return router_->run(key, commands, error);
    }
    std::string key(const std::string& board, const std::string& gsn) const {
        return board_key(board, shard_of(gsn), address_.shards);
    }
    // Runs `script` on `key` with `keys_and_args` ("numkeys", keys..., args...), then `after`
    // in the same pipeline.
    std::vector<RedisReply> run_script(const std::string& key, const Script& script,
                                       const RedisCommand& keys_and_args,
                                       const std::vector<RedisCommand>& after, std::string& error);
    StoreResult<RankList> read_list(const std::string& board, const std::string& gsn, int count);
    StoreResult<std::vector<RankedMember>> read_top(const std::string& board, int count);
    bool read_names(const std::string& board, std::vector<RankedMember>& top, std::string& error);
    bool read_own(const std::string& board, const std::string& gsn, RankList& list,
                  std::string& error);

    RedisStoreAddress address_;
    std::unique_ptr<RedisRouter> router_;
    Script report_script_;
    Script ahead_script_;
    TopListCache top_lists_{TOP_LIST_LIFE};
};
