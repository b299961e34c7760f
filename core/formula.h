// The gold formulas: run payout by distance, offline earnings, balanced-landing bonus.
#pragma once

#include <cstdint>

class Formula {
public:
    static constexpr int64_t OFFLINE_GOLD_MAX_TIME = 3600;  // s, longest absence that pays
    static constexpr int64_t OFFLINE_GIVE_MIN_TIME = 60;    // s, shortest absence that pays
    static constexpr double RATIO_100 = 100.0;              // currency is a percentage
    static constexpr double GOLD_FORMULA_FACTOR = 0.0004;   // per metre beyond the pivot
    static constexpr double FORMULA_DIST_FACTOR = 100.0;    // m, where a metre pays exactly 1

    // Gold for a run of total_move metres at the level's currency bonus (percent, fractions
    // count); saturates at the 32-bit range, NaN pays 0.
    static int32_t gold_by_dist(float currency, float total_move);

    // Gold earned while away since game_exit_time (local date-time in 100 ns ticks).
    static int32_t offline_gold(int64_t game_exit_time, int32_t max_gold);
    // The same against a given "now", so callers with their own clock get identical results.
    static int32_t offline_gold_at(int64_t now_ticks, int64_t game_exit_time, int32_t max_gold);

    // Bonus for a balanced landing: grows with the player level.
    static int64_t balance_landing_bonus();
};
