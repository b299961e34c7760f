// The SQLite file across versions: a board written before the rank counts existed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "sqlite_rank_store.h"
#include "temp_dir.h"

TEST(SqliteRankStore, FileFromBeforeTheRankCountsRanksRightOnceOpened) {
    TempDir dir("skiffrun-sqlite-store");
    const std::string path = (dir.path() / "old.sqlite3").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Only the members table and its index are in this file, so the ranks must come out right from
    // these rows alone. Board 682 has a higher best than any in 681 and must not push 681's
    // members down.
    const char* old_file = R"(
CREATE TABLE members (board TEXT NOT NULL, gsn TEXT NOT NULL, nickname TEXT NOT NULL,
    country TEXT NOT NULL, centi INTEGER NOT NULL, PRIMARY KEY (board, gsn)) WITHOUT ROWID;
CREATE INDEX members_by_best ON members (board, centi DESC, gsn DESC);
INSERT INTO members VALUES ('681', 'a', 'A', 'US', 70000), ('681', 'b', 'B', 'US', 300),
    ('681', 'c', 'C', 'US', 300), ('681', 'd', 'D', 'US', 5), ('682', 'z', 'Z', 'US', 99999);
)";
    ASSERT_EQ(sqlite3_exec(db, old_file, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    std::string error;
    auto store = SqliteRankStore::open(path, error);
    ASSERT_TRUE(store) << error;
    // Best first, and on a tie the greater id first: 70000 for a, then c before b at 300 each,
    // then d with 5.
    const std::vector<std::pair<std::string, int64_t>> ranks = {
        {"a", 1}, {"c", 2}, {"b", 3}, {"d", 4}};
    for (const auto& [gsn, rank] : ranks) {
        EXPECT_EQ(store->rank_list("681", gsn, 1).value->own_rank, rank) << gsn;
    }
    // Counted once: a reopened file and a new best keep the ranks right.
    ASSERT_TRUE(store->report_best("681", {"d", "D", 80000, "US"}).ok());
    // Closes the first store before the file is opened again.
    store.reset();
    store = SqliteRankStore::open(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->rank_list("681", "d", 1).value->own_rank, 1);
    // With 80000 d now leads a, c and b, so b moves from 3 to 4.
    EXPECT_EQ(store->rank_list("681", "b", 1).value->own_rank, 4);
    EXPECT_EQ(store->rank_list("682", "z", 1).value->own_rank, 1);
}
