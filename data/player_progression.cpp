#include "data/player_progression.h"

#include "data/json_data_mgr.h"

LevelUpResult PlayerProgression::apply_run(JsonDataMgr& mgr, float run_distance) {
    LevelUpResult result;
    result.old_level_ = mgr.user_.level();
    // A level outside the table rises from the nearest row; without a rise it stays as read.
    const int from = mgr.level_row(result.old_level_);
    const int to = mgr.get_level_by_distance(from, run_distance);
    result.new_level_ = to > from ? to : result.old_level_;
    mgr.user_.set_level(result.new_level_);
    if (to > from) {
        // A row's reward is handed out on leaving that level.
        for (int lv = from; lv < to; ++lv) {
            const int skin = mgr.get_reward_skin_id_by_level(lv);
            // A skin already owned (a level won again after a level-down) is no news.
            if (skin <= 0 || !mgr.game_.add_skin(skin)) continue;
            result.reward_skins_.push_back(skin);
        }
        mgr.game_.save_game_info();
    }
    mgr.user_.save_user_info();
    mgr.user_.calculate_stat_data();
    return result;
}
