#pragma once
// The embedded store: one SQLite file, created on first use, no set-up. Reports from all
// worker threads go to one writer thread that commits them in batches (one commit for many
// reports); list queries read beside it on their own connections, the top list kept for about
// a second (see TopListCache).
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rank_store.h"
#include "sqlite_connection.h"
#include "top_list_cache.h"

class SqliteRankStore : public RankStore {
public:
    static constexpr size_t MAX_BATCH = 512;  // reports in one transaction
    static constexpr std::chrono::milliseconds TOP_LIST_LIFE{1000};

    // Opens (or creates) the database file; nullptr with the reason in `error` on failure.
    static std::unique_ptr<SqliteRankStore> open(const std::string& path, std::string& error);
    ~SqliteRankStore() override;

    StoreResult<int64_t> report_best(const std::string& board, const BestReport& report) override;
    StoreResult<RankList> rank_list(const std::string& board, const std::string& gsn,
                                    int count) override;
    StoreResult<std::optional<MemberRecord>> find_member(const std::string& board,
                                                         const std::string& gsn) override;

private:
    struct PendingReport {
        const std::string& board;
        const BestReport& report;
        std::promise<StoreResult<int64_t>> done;
    };

    explicit SqliteRankStore(std::string path) : path_(std::move(path)) {}
    void write_loop();
    void write_batch(std::vector<PendingReport*>& batch);
    std::unique_ptr<SqliteConnection> acquire_reader(std::string& error);
    void release_reader(std::unique_ptr<SqliteConnection> reader);

    std::string path_;
    std::unique_ptr<SqliteConnection> writer_;

    std::mutex queue_mutex_;
    std::condition_variable queue_ready_;
    std::vector<PendingReport*> queue_;
    bool stopping_ = false;
    std::thread write_thread_;

    std::mutex readers_mutex_;
    std::vector<std::unique_ptr<SqliteConnection>> readers_;
    TopListCache top_lists_{TOP_LIST_LIFE};
};
