// Any bytes as the more-games catalogue answer: at most MAX_ENTRIES usable entries, each with a
// cache file name and a picture to fetch.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/resources/json.h"
#include "fuzz_support.h"
#include "services/more_game_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::quiet_log(), true);
    (void)quiet;
    const std::vector<MoreGameData> entries =
        MoreGameCatalogue::parse(eng::parse_json_value(fuzz::text_of(data, size)));
    fuzz::require(entries.size() <= MoreGameCatalogue::MAX_ENTRIES);
    for (const MoreGameData& entry : entries) {
        fuzz::require(!entry.cache_key().empty());
        entry.update_date_text();
    }
    return 0;
}
