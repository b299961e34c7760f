#pragma once
// One SQLite connection with the ranking's statements prepared on it. Not thread-safe: the
// store hands each connection to one thread at a time.
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "rank_store.h"
#include "sqlite_statement.h"

class SqliteConnection {
public:
    // Opens the file (creating the table when `create` is set); nullptr with the reason.
    static std::unique_ptr<SqliteConnection> open(const std::string& path, bool create,
                                                  std::string& error);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool exec(const char* sql);
    StoreResult<int64_t> upsert(const std::string& board, const BestReport& report);
    // The member's own rank and best; with `count` > 0 the top list too, at the same moment.
    StoreResult<RankList> rank_list(const std::string& board, const std::string& gsn, int count);
    StoreResult<std::optional<MemberRecord>> find(const std::string& board, const std::string& gsn);
    std::string last_error() const;

private:
    SqliteConnection() = default;
    bool set_up(const std::string& path, bool create, std::string& error);
    bool read_own(const std::string& board, const std::string& gsn, RankList& list);
    bool read_top(const std::string& board, int count, RankList& list);
    bool build_counts();
    bool add_count(const std::string& board, int64_t centi, int64_t delta);
    StoreResult<int64_t> write_member(const std::string& board, const BestReport& report);
    bool count_ahead(const std::string& board, int64_t centi, const std::string& gsn,
                     int64_t& ahead);

    sqlite3* db_ = nullptr;
    SqliteStatement upsert_;
    SqliteStatement top_;
    SqliteStatement member_;
    SqliteStatement count_add_;
    SqliteStatement count_above_;
    SqliteStatement ties_ahead_;
};
