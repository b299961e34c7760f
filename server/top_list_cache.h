#pragma once
// The top of each board, kept for about a second: most list queries then read only the asker's
// own rank. A committed best that enters a kept list drops it at once, so a new top entry shows
// in the next answer; anything else waits at most the list's life.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "rank_store.h"

class TopListCache {
public:
    explicit TopListCache(std::chrono::milliseconds life) : life_(life) {}

    // The board's first `count` entries when a fresh list holds them. A miss makes the caller
    // a reader of the list: it must end with store() or abandon(), and `generation` tells
    // store() whether a report came in while the list was read.
    std::optional<std::vector<RankedMember>> find(const std::string& board, int count,
                                                  uint64_t& generation);
    // Keeps a list read for `count` entries, unless a report came in since `generation`.
    void store(const std::string& board, int count, std::vector<RankedMember> top,
               uint64_t generation);
    void abandon();
    // A committed best: drops the board's list when the member is in it or now enters it, and
    // any list being read meanwhile (it may predate the report).
    void reported(const std::string& board, const std::string& gsn, int64_t centi);

private:
    struct Kept {
        int count = 0;  // entries asked for when it was read
        std::vector<RankedMember> top;
        std::chrono::steady_clock::time_point read_at;
    };

    bool fresh(const Kept& kept) const;
    static bool enters(const Kept& kept, const std::string& gsn, int64_t centi);

    std::chrono::milliseconds life_;
    std::mutex mutex_;
    std::map<std::string, Kept, std::less<>> boards_;
    uint64_t generation_ = 0;
    int reading_ = 0;  // lists being read from the store after a miss
};
