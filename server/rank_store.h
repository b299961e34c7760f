#pragma once
// The storage behind the server: one board per application id, one best distance per member.
// Implementations are safe to call from the server's worker threads at once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MemberRecord {
    std::string gsn;
    std::string nickname;
    std::string country;
    int64_t centi = 0;  // best distance, cm
};

struct RankedMember {
    int64_t rank = 0;  // 1 is the best
    MemberRecord member;
};

struct RankList {
    int64_t own_rank = 0;   // 0: the asking member has no entry
    int64_t own_centi = 0;  // cm
    std::vector<RankedMember> top;
};

struct BestReport {
    std::string gsn;
    std::string nickname;
    int64_t centi = 0;               // cm
    std::string new_member_country;  // recorded only for a member not seen before
};

// A value, or the store's reason for having none.
template <class T>
struct StoreResult {
    std::optional<T> value;
    std::string error;
    bool ok() const { return value.has_value(); }
};

// Members are ordered by best distance, higher first; equal distances by member id, the
// byte-wise greater first (the order of a Redis sorted set read in reverse), so both stores
// give every member the same rank.
class RankStore {
public:
    virtual ~RankStore() = default;
    // Raises the member's best to the report's distance when it is higher and stores the
    // nickname; answers the best now stored.
    virtual StoreResult<int64_t> report_best(const std::string& board,
                                             const BestReport& report) = 0;
    // The first `count` members and the asking member's own rank and best.
    virtual StoreResult<RankList> rank_list(const std::string& board, const std::string& gsn,
                                            int count) = 0;
    // The stored record of one member; an empty optional when it has none.
    virtual StoreResult<std::optional<MemberRecord>> find_member(const std::string& board,
                                                                 const std::string& gsn) = 0;
};
