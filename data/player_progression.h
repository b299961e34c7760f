// What a finished run does to the player's progress: the level rises by the run's distance and
// the reward skin of every level left behind is granted, in order.
#pragma once

#include <vector>

class JsonDataMgr;

struct LevelUpResult {
    int old_level_ = 0;
    int new_level_ = 0;
    // Reward skins of the levels passed that were not owned before, in order: the skin window is
    // told of each and the level-up presentation shows each.
    std::vector<int> reward_skins_;
};

class PlayerProgression {
public:
    // Applies the run to the manager's records, saves what changed and recomputes the stats.
    static LevelUpResult apply_run(JsonDataMgr& mgr, float run_distance);
};
