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
        ++reading_;
        return std::nullopt;
    }
    const Kept& kept = it->second;
    const size_t take = std::min(kept.top.size(), static_cast<size_t>(count));
    return std::vector<RankedMember>(kept.top.begin(), kept.top.begin() + static_cast<long>(take));
}

void TopListCache::store(const std::string& board, int count, std::vector<RankedMember> top,
                         uint64_t generation) {
    std::lock_guard lock(mutex_);
    --reading_;
    if (generation != generation_) return;
    boards_[board] = {count, std::move(top), std::chrono::steady_clock::now()};
}

void TopListCache::abandon() {
    std::lock_guard lock(mutex_);
    --reading_;
}

bool TopListCache::fresh(const Kept& kept) const {
    return std::chrono::steady_clock::now() - kept.read_at <= life_;
}

bool TopListCache::enters(const Kept& kept, const std::string& gsn, int64_t centi) {
    if (kept.top.size() < static_cast<size_t>(kept.count)) return true;
    for (const RankedMember& entry : kept.top) {
        if (entry.member.gsn == gsn) return true;  // its nickname may have changed
    }
    const MemberRecord& last = kept.top.back().member;
    return centi > last.centi || (centi == last.centi && gsn > last.gsn);
}

void TopListCache::reported(const std::string& board, const std::string& gsn, int64_t centi) {
    std::lock_guard lock(mutex_);
    if (reading_ > 0) ++generation_;
    const auto it = boards_.find(board);
    if (it == boards_.end() || (fresh(it->second) && !enters(it->second, gsn, centi))) return;
    boards_.erase(it);
    ++generation_;
}
