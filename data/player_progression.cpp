#include "data/player_progression.h"

#include "data/json_data_mgr.h"

LevelUpResult PlayerProgression::apply_run(JsonDataMgr& mgr, float run_distance) {
    LevelUpResult result;
    result.old_level_ = mgr.user_.level();
    result.new_level_ = mgr.get_level_by_distance(result.old_level_, run_distance);
    mgr.user_.set_level(result.new_level_);
    if (result.new_level_ > result.old_level_) {
        // A row's reward is handed out on leaving that level.
        for (int lv = result.old_level_; lv < result.new_level_; ++lv) {
            const int skin = mgr.get_reward_skin_id_by_level(lv);
            if (skin <= 0) continue;
            mgr.game_.add_skin(skin);
            result.reward_skins_.push_back(skin);
        }
        mgr.game_.save_game_info();
    }
    mgr.user_.save_user_info();
    mgr.user_.calculate_stat_data();
    return result;
}
