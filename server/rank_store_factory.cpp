/*
 * Picks the storage backend by the prefix of the text and passes on the backend's own result and
 * error.
 */
#include "rank_store_factory.h"

#include "redis_rank_store.h"
#include "sqlite_rank_store.h"

namespace {

constexpr std::string_view SQLITE_PREFIX = "sqlite:";
constexpr std::string_view REDIS_PREFIX = "redis://";

}  // namespace

std::unique_ptr<RankStore> RankStoreFactory::open(const std::string& store, std::string& error) {
    // Searching from position 0 with rfind() can match only at the start, which makes this a
    // prefix test.
    if (store.rfind(SQLITE_PREFIX, 0) == 0) {
        const std::string path = store.substr(SQLITE_PREFIX.size());
        if (path.empty()) {
            error = "sqlite: needs a file path";
            return nullptr;
        }
        return SqliteRankStore::open(path, error);
    }
    // Redis gets the whole text because its own parser checks the scheme again.
    if (store.rfind(REDIS_PREFIX, 0) == 0) return RedisRankStore::open(store, error);
    error = "store must be sqlite:FILE or redis://HOST:PORT, not " + store;
    return nullptr;
}
