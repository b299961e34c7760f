#include "core/formula.h"

#include <algorithm>

#include "core/float_to_int.h"
#include "core/setup.h"
#include "data/json_data_mgr.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"

int32_t Formula::gold_by_dist(float currency, float total_move) {
    // Single precision on purpose: payouts must match the shipped game's rounding.
    const float bonus = 1.0f + currency / static_cast<float>(RATIO_100);
    const float curve = 1.0f + (total_move - static_cast<float>(FORMULA_DIST_FACTOR)) *
                                   static_cast<float>(GOLD_FORMULA_FACTOR);
    const float gold = bonus * total_move * curve;
    return saturate_to_int32(gold);
}

int32_t Formula::offline_gold(int64_t game_exit_time, int32_t max_gold) {
    return offline_gold_at(eng::Clock::local_now_ticks(), game_exit_time, max_gold);
}

int32_t Formula::offline_gold_at(int64_t now_ticks, int64_t game_exit_time, int32_t max_gold) {
    const int64_t whole = eng::Clock::seconds_between(game_exit_time, now_ticks);
    // An absence beyond the 32-bit range of seconds is still a long absence: it pays the cap.
    const int32_t secs = saturate_to_int32(static_cast<double>(whole));
    eng::Log::info("Offline Sec Passed - {0}, {1}", secs, max_gold);
    if (secs < OFFLINE_GIVE_MIN_TIME) return 0;
    const int64_t capped = std::min<int64_t>(secs, OFFLINE_GOLD_MAX_TIME);
    const float share = static_cast<float>(capped) / static_cast<float>(OFFLINE_GOLD_MAX_TIME);
    return saturate_to_int32(share * static_cast<float>(max_gold));
}

int64_t Formula::balance_landing_bonus() {
    // Without a scene the record's own default applies; without player data, level 0. A level
    // outside the level table (a tampered record) pays as the nearest level of the table.
    const int64_t reward =
        Setup::inst_ ? Setup::inst_->BOUNCE_GOLD_REWARD : Setup().BOUNCE_GOLD_REWARD;
    const JsonDataMgr* d = JsonDataMgr::inst_.get();
    const int64_t level = d ? d->level_row(d->user_.level()) : 0;
    return reward * (level + 1);
}
