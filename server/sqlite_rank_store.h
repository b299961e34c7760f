#pragma once
// The embedded store: one SQLite file, created on first use, no set-up.
#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>

#include "rank_store.h"
#include "sqlite_statement.h"

class SqliteRankStore : public RankStore {
public:
    // Opens (or creates) the database file; nullptr with the reason in `error` on failure.
    static std::unique_ptr<SqliteRankStore> open(const std::string& path, std::string& error);
    ~SqliteRankStore() override;

    StoreResult<int64_t> report_best(const std::string& board, const BestReport& report) override;
    StoreResult<RankList> rank_list(const std::string& board, const std::string& gsn,
                                    int count) override;
    StoreResult<std::optional<MemberRecord>> find_member(const std::string& board,
                                                         const std::string& gsn) override;

private:
    SqliteRankStore() = default;
    bool set_up(const std::string& path, std::string& error);
    std::string last_error() const;
    // Own best and rank of one member; rank 0 when it has no entry. Caller holds mutex_.
    bool read_own(const std::string& board, const std::string& gsn, RankList& list);
    bool read_top(const std::string& board, int count, RankList& list);

    sqlite3* db_ = nullptr;
    // One connection, one writer at a time: SQLite serialises writes anyway.
    std::mutex mutex_;
    SqliteStatement upsert_;
    SqliteStatement top_;
    SqliteStatement member_;
    SqliteStatement ahead_;
};
