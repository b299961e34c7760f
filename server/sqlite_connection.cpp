/*
 * Keeps each member's best score per board in a SQLite file and answers ranks, top lists and
 * single members from it. open() sets up the file and prepares the statements, which later calls
 * bind, step and reset through StatementRun. upsert() stores the member and then moves its entry
 * in rank_counts; both must happen inside the caller's transaction. rank_list() opens its own
 * transaction and sums rank_counts instead of counting members, so ranks depend on the writer
 * keeping those counts in step.
 */
#include "sqlite_connection.h"

namespace {

// WAL lets readers run beside the one writer; NORMAL syncs at checkpoints, not per commit: a
// power cut may lose the last moments of reports, never the file.
constexpr const char* PRAGMAS = R"(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
)";

// The index has the order of TOP_SQL, so a top list is read from its front without a sort.
constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS members (
    board    TEXT    NOT NULL,
    gsn      TEXT    NOT NULL,
    nickname TEXT    NOT NULL,
    country  TEXT    NOT NULL,
    centi    INTEGER NOT NULL,
    PRIMARY KEY (board, gsn)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS members_by_best ON members (board, centi DESC, gsn DESC);
CREATE TABLE IF NOT EXISTS rank_counts (
    board  TEXT    NOT NULL,
    level  INTEGER NOT NULL,
    bucket INTEGER NOT NULL,
    n      INTEGER NOT NULL,
    PRIMARY KEY (board, level, bucket)
) WITHOUT ROWID;
)";

// Members per score bucket at eight levels (bucket = centi >> 8 * level), kept by the writer:
// the members above a score are the counts of at most 255 sibling buckets per level, so a rank
// reads a bounded number of rows however large the board. Files from before the counts get
// them built once, marked by user_version.
constexpr int COUNT_LEVELS = 8;
// BUILD_COUNTS_SQL repeats these values as literals (8 bits, levels 0 to 7), so a change here must
// be made there too.
constexpr int LEVEL_BITS = 8;
// ORed onto a bucket it gives the last bucket with the same parent: 1000 | 255 = 1023, and both
// 1000 and 1023 have parent 3 one level up.
constexpr int64_t SIBLING_MASK = (1 << LEVEL_BITS) - 1;
constexpr int COUNTS_VERSION = 1;

// Deletes first, so a repeated build does not add to old counts. user_version is set in the same
// transaction as the counts (see build_counts), so the mark does not land without them. Its value
// must equal COUNTS_VERSION.
constexpr const char* BUILD_COUNTS_SQL = R"(
DELETE FROM rank_counts;
WITH RECURSIVE levels(level) AS (SELECT 0 UNION ALL SELECT level + 1 FROM levels WHERE level < 7)
INSERT INTO rank_counts (board, level, bucket, n)
SELECT board, level, centi >> (8 * level), COUNT(*) FROM members, levels
GROUP BY board, level, centi >> (8 * level);
PRAGMA user_version = 1;
)";

constexpr const char* COUNT_ADD_SQL = R"(
INSERT INTO rank_counts (board, level, bucket, n) VALUES (?1, ?2, ?3, ?4)
ON CONFLICT (board, level, bucket) DO UPDATE SET n = n + excluded.n)";

constexpr const char* COUNT_ABOVE_SQL = R"(
SELECT COALESCE(SUM(n), 0) FROM rank_counts
WHERE board = ?1 AND level = ?2 AND bucket > ?3 AND bucket <= ?4)";

// The same tie order as TOP_SQL: of equal bests the greater gsn comes first, so a counted rank
// agrees with the position in the list.
constexpr const char* TIES_AHEAD_SQL =
    "SELECT COUNT(*) FROM members WHERE board = ?1 AND centi = ?2 AND gsn > ?3";

// The best only rises; the nickname follows the latest report; the country stays as first
// recorded.
constexpr const char* UPSERT_SQL = R"(
INSERT INTO members (board, gsn, nickname, country, centi) VALUES (?1, ?2, ?3, ?4, ?5)
ON CONFLICT (board, gsn) DO UPDATE SET nickname = excluded.nickname,
                                       centi = MAX(centi, excluded.centi)
RETURNING centi)";

constexpr const char* TOP_SQL = R"(
SELECT gsn, nickname, country, centi FROM members WHERE board = ?1
ORDER BY centi DESC, gsn DESC LIMIT ?2)";

// The columns stand in the order of TOP_SQL because read_member reads both by position; upsert and
// read_own also take centi from column 3.
constexpr const char* MEMBER_SQL =
    "SELECT gsn, nickname, country, centi FROM members WHERE board = ?1 AND gsn = ?2";

constexpr int BUSY_TIMEOUT_MS = 5000;  // another process holding the file

MemberRecord read_member(const SqliteStatement& row) {
    return {row.column_text(0), row.column_text(1), row.column_text(2), row.column_int(3)};
}

// Resets the statement however the caller leaves the scope.
class StatementRun {
public:
    explicit StatementRun(SqliteStatement& stmt) : stmt_(stmt) {}
    ~StatementRun() { stmt_.reset(); }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;
    SqliteStatement& operator*() { return stmt_; }
    SqliteStatement* operator->() { return &stmt_; }

private:
    SqliteStatement& stmt_;
};

}  // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path, bool create,
                                                         std::string& error) {
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection());
    if (!connection->set_up(path, create, error)) return nullptr;
    return connection;
}

SqliteConnection::~SqliteConnection() {
    // Runs before the statement members are destroyed, so they may still be unfinalized here;
    // close_v2 accepts that and frees the connection once the last one is finalized. A null handle
    // is a no-op.
    sqlite3_close_v2(db_);
}

bool SqliteConnection::set_up(const std::string& path, bool create, std::string& error) {
    // The file is created with either value of `create`; that flag only decides whether the schema
    // and counts are set up. NOMUTEX leaves out SQLite's own lock on the connection.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + last_error();
        return false;
    }
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    if (!exec(PRAGMAS) || (create && (!exec(SCHEMA) || !build_counts()))) {
        error = "cannot set up " + path + ": " + last_error();
        return false;
    }
    if (!upsert_.prepare(db_, UPSERT_SQL) || !top_.prepare(db_, TOP_SQL) ||
        !member_.prepare(db_, MEMBER_SQL) || !count_add_.prepare(db_, COUNT_ADD_SQL) ||
        !count_above_.prepare(db_, COUNT_ABOVE_SQL) || !ties_ahead_.prepare(db_, TIES_AHEAD_SQL)) {
        error = "cannot prepare statements on " + path + ": " + last_error();
        return false;
    }
    return true;
}

bool SqliteConnection::build_counts() {
    SqliteStatement version;
    if (!version.prepare(db_, "PRAGMA user_version") || version.step() != SQLITE_ROW) return false;
    if (version.column_int(0) >= COUNTS_VERSION) return true;
    if (!exec("BEGIN IMMEDIATE")) return false;
    if (!exec(BUILD_COUNTS_SQL) || !exec("COMMIT")) {
        exec("ROLLBACK");
        return false;
    }
    return true;
}

// Adds delta to the one bucket holding centi at each level. For centi 1000 these are bucket 1000
// at level 0, 3 at level 1 and 0 from level 2 up.
bool SqliteConnection::add_count(const std::string& board, int64_t centi, int64_t delta) {
    for (int level = 0; level < COUNT_LEVELS; ++level) {
        // Made anew on each pass for its reset: SQLite refuses to bind a statement that was
        // stepped and not reset.
        StatementRun add(count_add_);
        if (!add->bind(1, board) || !add->bind(2, int64_t{level}) ||
            !add->bind(3, centi >> (LEVEL_BITS * level)) || !add->bind(4, delta) ||
            add->step() != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

bool SqliteConnection::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteConnection::last_error() const {
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

// Answers the best after the report, which may be higher than the reported value. With 900 stored,
// a report of 800 changes at most the nickname and leaves the counts alone; one of 1000 takes the
// member out of 900's buckets and adds it to 1000's.
StoreResult<int64_t> SqliteConnection::upsert(const std::string& board, const BestReport& report) {
    std::optional<int64_t> before;
    {
        StatementRun member(member_);
        if (!member->bind(1, board) || !member->bind(2, report.gsn)) {
            return {std::nullopt, "cannot bind the report: " + last_error()};
        }
        const int found = member->step();
        if (found == SQLITE_ROW) before = member->column_int(3);
        if (found != SQLITE_ROW && found != SQLITE_DONE) {
            return {std::nullopt, "cannot read the member: " + last_error()};
        }
    }
    const StoreResult<int64_t> best = write_member(board, report);
    // An absent `before` never equals a value, so a new member goes on to be counted, with no old
    // entry to take out.
    if (!best.ok() || before == best.value) return best;
    if ((before && !add_count(board, *before, -1)) || !add_count(board, *best.value, 1)) {
        return {std::nullopt, "cannot count the report: " + last_error()};
    }
    return best;
}

StoreResult<int64_t> SqliteConnection::write_member(const std::string& board,
                                                    const BestReport& report) {
    StatementRun run(upsert_);
    if (!run->bind(1, board) || !run->bind(2, report.gsn) || !run->bind(3, report.nickname) ||
        !run->bind(4, report.new_member_country) || !run->bind(5, report.centi)) {
        return {std::nullopt, "cannot bind the report: " + last_error()};
    }
    if (run->step() != SQLITE_ROW)
        return {std::nullopt, "cannot store the report: " + last_error()};
    const int64_t best = run->column_int(0);
    // RETURNING hands the row over before the statement finishes; the write lands at DONE.
    if (run->step() != SQLITE_DONE) {
        return {std::nullopt, "cannot store the report: " + last_error()};
    }
    return {best, ""};
}

bool SqliteConnection::read_own(const std::string& board, const std::string& gsn, RankList& list) {
    StatementRun member(member_);
    if (!member->bind(1, board) || !member->bind(2, gsn)) return false;
    const int found = member->step();
    // An unknown member is no failure: the own rank and best keep the values the list came with.
    if (found == SQLITE_DONE) return true;
    if (found != SQLITE_ROW) return false;
    list.own_centi = member->column_int(3);
    int64_t ahead = 0;
    if (!count_ahead(board, list.own_centi, gsn, ahead)) return false;
    list.own_rank = ahead + 1;
    return true;
}

// Members with a higher best, from the bucket counts, plus those with the same best and a
// greater member id (a range of the members_by_best index).
bool SqliteConnection::count_ahead(const std::string& board, int64_t centi, const std::string& gsn,
                                   int64_t& ahead) {
    ahead = 0;
    // Each level covers the scores above centi that share its parent bucket but not its bucket, so
    // no member is counted twice. For centi 1000, level 0 sums buckets 1001 to 1023, level 1
    // buckets 4 to 255 (scores 1024 to 65535), level 2 buckets 1 to 255, and so on.
    for (int level = 0; level < COUNT_LEVELS; ++level) {
        const int64_t bucket = centi >> (LEVEL_BITS * level);
        StatementRun above(count_above_);
        if (!above->bind(1, board) || !above->bind(2, int64_t{level}) || !above->bind(3, bucket) ||
            !above->bind(4, bucket | SIBLING_MASK) || above->step() != SQLITE_ROW) {
            return false;
        }
        ahead += above->column_int(0);
    }
    StatementRun ties(ties_ahead_);
    if (!ties->bind(1, board) || !ties->bind(2, centi) || !ties->bind(3, gsn) ||
        ties->step() != SQLITE_ROW) {
        return false;
    }
    ahead += ties->column_int(0);
    return true;
}

bool SqliteConnection::read_top(const std::string& board, int count, RankList& list) {
    StatementRun top(top_);
    if (!top->bind(1, board) || !top->bind(2, int64_t{count})) return false;
    int code = SQLITE_ROW;
    while ((code = top->step()) == SQLITE_ROW) {
        // Ranks follow the row order, so list.top must come in empty for the first row to get rank
        // 1.
        const auto rank = static_cast<int64_t>(list.top.size()) + 1;
        list.top.push_back({rank, read_member(*top)});
    }
    return code == SQLITE_DONE;
}

StoreResult<RankList> SqliteConnection::rank_list(const std::string& board, const std::string& gsn,
                                                  int count) {
    // One read transaction: the own rank and the top list see the same moment.
    if (!exec("BEGIN")) return {std::nullopt, "cannot read the ranking: " + last_error()};
    RankList list;
    const bool read = read_own(board, gsn, list) && (count == 0 || read_top(board, count, list));
    // Taken before COMMIT, which replaces the connection's error message.
    const std::string error = read ? "" : last_error();
    // Runs after a failed read too: a transaction left open would make the next BEGIN on this
    // connection fail. The statements were reset when read_own and read_top returned, so they do
    // not hold the read open.
    exec("COMMIT");
    if (!read) return {std::nullopt, "cannot read the ranking: " + error};
    return {std::move(list), ""};
}

StoreResult<std::optional<MemberRecord>> SqliteConnection::find(const std::string& board,
                                                                const std::string& gsn) {
    StatementRun member(member_);
    if (!member->bind(1, board) || !member->bind(2, gsn)) {
        return {std::nullopt, "cannot bind the query: " + last_error()};
    }
    const int code = member->step();
    // An empty inner optional says there is no such member; a failed read gives nullopt for the
    // whole value.
    if (code == SQLITE_DONE) return {std::optional<MemberRecord>(), ""};
    if (code != SQLITE_ROW) return {std::nullopt, "cannot read the member: " + last_error()};
    return {std::optional<MemberRecord>(read_member(*member)), ""};
}
