// One rank_realnumber answer as the ranking dialog shows it. The answer comes from a server, so
// it is read defensively: a wrong shape is a failed answer, odd entries are skipped, long texts
// are cut, and never more entries are kept than the list asks for.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct RankEntryData {
    std::string rank_;     // text form; "-" when the entry has none
    std::string nick_;     // "-" when absent or empty, cut to the nickname limit
    std::string dist_;     // text form; "-" when the entry has none
    std::string country_;  // as sent; the flag lookup checks it
};

class RankListData {
public:
    static constexpr size_t MAX_ENTRIES = 100;  // the number of entries the query asks for
    static constexpr int VALUE_LIMIT = 12;      // characters of a rank or distance shown

    std::string rank_;       // the player's own rank, text form
    std::string acc_point_;  // the player's own best distance, text form
    std::vector<RankEntryData> top_;

    // Nothing when the answer is not a success: not an object, "result" not "success", "data"
    // not an object, own rank or distance missing or not a number or text, "top" present but
    // not a list.
    static std::optional<RankListData> from_answer(const nlohmann::ordered_json& answer);
    // A rank text that is a plain decimal integer (digits only, at most 18 of them).
    static std::optional<long long> decimal_rank(const std::string& rank);

private:
    static std::optional<RankEntryData> entry_from(const nlohmann::ordered_json& entry);
};
