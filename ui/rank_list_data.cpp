/*
 * Turns the server's JSON answer into plain texts that the ranking dialog can show without further
 * checks. from_answer first tests the outer shape and gives up on the first mismatch, then passes
 * the elements of the top list to entry_from one at a time. A bad field inside an entry costs only
 * that field, which becomes "-", while an element that is not an object is dropped whole.
 */
#include "ui/rank_list_data.h"

#include <charconv>

#include "core/def.h"
#include "core/util.h"
#include "data/json_value_text.h"
#include "engine/platform/log.h"

namespace {

using Json = nlohmann::ordered_json;

// The largest 18-digit number is just below 10^18, and a signed 64-bit integer reaches about 9.2 *
// 10^18.
constexpr size_t MAX_RANK_DIGITS = 18;  // fits a 64-bit integer

bool is_scalar_text(const Json& value) {
    return value.is_string() || value.is_number();
}

// The pointer leads into the object passed in, so it must not outlive the answer.
const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A shown value: its text form cut to the limit, or "-" when it is missing or not a scalar.
std::string shown_value(const Json& object, const char* key, int limit) {
    const Json* v = member(object, key);
    if (!v || !is_scalar_text(*v)) return "-";
    const std::string text = JsonValueText::text_of(*v);
    return text.empty() ? "-" : Util::get_limit_nick(text, limit);
}

}  // namespace

std::optional<long long> RankListData::decimal_rank(const std::string& rank) {
    if (rank.empty() || rank.size() > MAX_RANK_DIGITS) return std::nullopt;
    for (const char c : rank) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    long long value = 0;
    // The checks above leave only digits, and few enough of them to fit, so the conversion cannot
    // fail and its result is not examined. "007" gives 7.
    std::from_chars(rank.data(), rank.data() + rank.size(), value);
    return value;
}

std::optional<RankEntryData> RankListData::entry_from(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    RankEntryData e;
    e.rank_ = shown_value(entry, "rank", VALUE_LIMIT);
    e.dist_ = shown_value(entry, "accPoint", VALUE_LIMIT);
    const Json* nick = member(entry, "nickname");
    // Unlike rank and distance, a nickname sent as a number is not converted; it ends as "-".
    const std::string nick_text = nick && nick->is_string() ? nick->get<std::string>() : "";
    e.nick_ = nick_text.empty() ? "-" : Util::get_limit_nick(nick_text, Def::NICK_LIMIT);
    const Json* country = member(entry, "country");
    if (country && country->is_string()) e.country_ = country->get<std::string>();
    return e;
}

std::optional<RankListData> RankListData::from_answer(const Json& answer) {
    if (!answer.is_object()) return std::nullopt;
    const Json* result = member(answer, "result");
    if (!result || !result->is_string() || result->get<std::string>() != "success") {
        return std::nullopt;
    }
    const Json* data = member(answer, "data");
    if (!data || !data->is_object()) return std::nullopt;
    const Json* rank = member(*data, "rank");
    const Json* point = member(*data, "accPoint");
    if (!rank || !point || !is_scalar_text(*rank) || !is_scalar_text(*point)) return std::nullopt;
    const Json* top = member(*data, "top");
    if (top && !top->is_null() && !top->is_array()) return std::nullopt;

    RankListData out;
    out.rank_ = Util::get_limit_nick(JsonValueText::text_of(*rank), VALUE_LIMIT);
    out.acc_point_ = Util::get_limit_nick(JsonValueText::text_of(*point), VALUE_LIMIT);
    // Without a top list the answer still counts as good: the player's own values are returned
    // with no rows.
    if (!top || top->is_null()) return out;
    size_t skipped = 0;
    for (const Json& entry : *top) {
        if (out.top_.size() == MAX_ENTRIES) break;
        if (auto e = entry_from(entry)) {
            out.top_.push_back(std::move(*e));
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        eng::Log::warning("Rank list: {0} entries that are not objects left out", skipped);
    // The loop may stop early, so skipped counts only the elements it reached. With 105 elements
    // and 2 non-objects among the first 102, the limit is 100 + 2 and the warning appears; with
    // exactly 102 elements nothing was cut and it does not.
    if (top->size() > MAX_ENTRIES + skipped) {
        eng::Log::warning("Rank list: {0} entries, only the first {1} shown", top->size(),
                          MAX_ENTRIES);
    }
    return out;
}
