// Any bytes as the rank_realnumber answer: the ranking dialog's reading keeps at most the
// entries the query asks for, with every shown text within its limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/resources/json.h"
#include "fuzz_support.h"
#include "ui/country_flag.h"
#include "ui/rank_list_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::quiet_log(), true);
    (void)quiet;
    const auto list = RankListData::from_answer(eng::parse_json_value(fuzz::text_of(data, size)));
    if (!list) return 0;
    fuzz::require(list->top_.size() <= RankListData::MAX_ENTRIES);
    RankListData::decimal_rank(list->rank_);
    for (const RankEntryData& entry : list->top_) {
        fuzz::require(!entry.rank_.empty() && !entry.nick_.empty() && !entry.dist_.empty());
        if (const auto place = RankListData::decimal_rank(entry.rank_)) {
            fuzz::require(entry.rank_.size() <= 18);
        }
        if (const auto code = CountryFlag::safe_code(entry.country_)) {
            fuzz::require(code->size() == 2 || code->size() == 3);
        }
    }
    return 0;
}
