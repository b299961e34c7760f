/*
 * Keeps top lists in memory and uses a count of reports to decide whether a list just read may be
 * kept. A missed find() enters the current count in reading_; the caller reads the store without
 * the lock and hands the same number to store() or abandon(). Meanwhile reported() raises the
 * count, notes the report in landed_ and drops a kept list it affects. One mutex guards all of
 * this, and private helpers expect it to be held.
 */
#include "top_list_cache.h"

#include <algorithm>

std::optional<std::vector<RankedMember>> TopListCache::find(const std::string& board, int count,
                                                            uint64_t& generation) {
    std::lock_guard lock(mutex_);
    generation = generation_;
    const auto it = boards_.find(board);
    // A list shorter than asked for is the whole board: it answers any count.
    if (it == boards_.end() || !fresh(it->second) ||
        (count > it->second.count &&
         it->second.top.size() >= static_cast<size_t>(it->second.count))) {
        // One entry per miss, even when several readers start at the same count.
        reading_.insert(generation);
        return std::nullopt;
    }
    const Kept& kept = it->second;
    const size_t take = std::min(kept.top.size(), static_cast<size_t>(count));
    return std::vector<RankedMember>(kept.top.begin(), kept.top.begin() + static_cast<long>(take));
}

void TopListCache::store(const std::string& board, int count, std::vector<RankedMember> top,
                         uint64_t generation) {
    std::lock_guard lock(mutex_);
    Kept kept{count, std::move(top), std::chrono::steady_clock::now()};
    const bool spoilt = std::any_of(landed_.begin(), landed_.end(), [&](const Landed& report) {
        return report.generation > generation && report.board == board &&
               enters(kept, report.gsn, report.centi);
    });
    // Must come after the check above, since it may discard the very reports checked there.
    stop_reading(generation);
    if (!spoilt) boards_[board] = std::move(kept);
}

void TopListCache::abandon(uint64_t generation) {
    std::lock_guard lock(mutex_);
    stop_reading(generation);
}

// Reports older than every list still being read can no longer spoil one.
void TopListCache::stop_reading(uint64_t generation) {
    const auto reader = reading_.find(generation);
    // Erasing by iterator removes one reader; erasing by value would also end others with the same
    // number.
    if (reader != reading_.end()) reading_.erase(reader);
    const uint64_t oldest = reading_.empty() ? generation_ : *reading_.begin();
    while (!landed_.empty() && landed_.front().generation <= oldest) landed_.pop_front();
}

bool TopListCache::fresh(const Kept& kept) const {
    return std::chrono::steady_clock::now() - kept.read_at <= life_;
}

bool TopListCache::enters(const Kept& kept, const std::string& gsn, int64_t centi) {
    // A list shorter than its count is the whole board, so any member would appear in it.
    if (kept.top.empty() || kept.top.size() < static_cast<size_t>(kept.count)) return true;
    for (const RankedMember& entry : kept.top) {
        if (entry.member.gsn == gsn) return true;  // its nickname may have changed
    }
    const MemberRecord& last = kept.top.back().member;
    // Ties go to the greater id: with "a" last at 100, "b2" at 100 enters and "0" does not.
    return centi > last.centi || (centi == last.centi && gsn > last.gsn);
}

void TopListCache::reported(const std::string& board, const std::string& gsn, int64_t centi) {
    std::lock_guard lock(mutex_);
    ++generation_;
    if (!reading_.empty()) landed_.push_back({generation_, board, gsn, centi});
    const auto it = boards_.find(board);
    // A list past its life is dropped without asking whether the report enters it.
    if (it == boards_.end() || (fresh(it->second) && !enters(it->second, gsn, centi))) return;
    boards_.erase(it);
}
