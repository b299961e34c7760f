#pragma once
// The top of each board, kept for about a second: most list queries then read only the asker's
// own rank. A committed best that enters a kept list drops it at once, so a new top entry shows
// in the next answer; anything else waits at most the list's life. A list read from the store
// while reports land is kept only when none of them enters it: it may predate them.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rank_store.h"

class TopListCache {
public:
    explicit TopListCache(std::chrono::milliseconds life) : life_(life) {}

    // A list of `count` entries with the kept top when there is one: `read(n)` reads the own
    // rank and the first n entries (0 when the kept top answers) from the store.
    template <class Read>
    StoreResult<RankList> list(const std::string& board, int count, Read&& read) {
        uint64_t generation = 0;
        std::optional<std::vector<RankedMember>> top = find(board, count, generation);
        StoreResult<RankList> list = read(top ? 0 : count);
        if (top) {
            if (list.ok()) list.value->top = std::move(*top);
        } else if (list.ok()) {
            store(board, count, list.value->top, generation);
        } else {
            abandon(generation);
        }
        return list;
    }

    // The board's first `count` entries when a fresh list holds them. A miss makes the caller
    // a reader of the list: it must end with store() or abandon() with that `generation`, which
    // tells store() which reports came in while the list was read.
    std::optional<std::vector<RankedMember>> find(const std::string& board, int count,
                                                  uint64_t& generation);
    // Keeps a list read for `count` entries, unless a report since `generation` enters it.
    void store(const std::string& board, int count, std::vector<RankedMember> top,
               uint64_t generation);
    void abandon(uint64_t generation);
    // A committed best: drops the board's list when the member is in it or now enters it, and
    // is held against the lists being read meanwhile.
    void reported(const std::string& board, const std::string& gsn, int64_t centi);

private:
    struct Kept {
        int count = 0;  // entries asked for when it was read
        std::vector<RankedMember> top;
        std::chrono::steady_clock::time_point read_at;
    };

    bool fresh(const Kept& kept) const;
    static bool enters(const Kept& kept, const std::string& gsn, int64_t centi);

    struct Landed {
        uint64_t generation;
        std::string board;
        std::string gsn;
        int64_t centi;
    };

    void stop_reading(uint64_t generation);

    std::chrono::milliseconds life_;
    std::mutex mutex_;
    std::map<std::string, Kept, std::less<>> boards_;
    uint64_t generation_ = 0;          // reports seen
    std::multiset<uint64_t> reading_;  // the generation at which each list being read started
    std::deque<Landed> landed_;        // reports since the oldest list being read started
};
