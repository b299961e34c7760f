// Any bytes as the downloaded remote configuration: the data manager keeps an object or
// nothing, and every play-count test reads it at the edges of the count.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "data/json_data_mgr.h"
#include "engine/resources/json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::quiet_log(), true);
    (void)quiet;
    static JsonDataMgr* mgr = new JsonDataMgr();  // the tables are not needed here
    mgr->config_ =
        JsonDataMgr::remote_config_from(eng::parse_json_value(fuzz::text_of(data, size)));
    fuzz::require(mgr->config_.is_object() || mgr->config_.is_null());
    for (const int plays : {0, 1, 2, 7, 100, INT_MAX, INT_MIN, -1}) {
        mgr->is_more_game_view_condition(plays);
        mgr->is_interad_condition(plays);
        mgr->is_review_game_count(plays);
    }
    return 0;
}
