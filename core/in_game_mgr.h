// Owns one game session in the in-game scene: builds its run-time objects, runs the states
// from loading through lobby, run, result and reset, records what a run achieved and pays the
// gold earned while the app was away.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/e_game_state.h"
#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

class BoatButtom;
class BoatController;
class RoadManager;

class InGameMgr : public eng::ComponentOf<InGameMgr> {
public:
    // Templates of the boat and its helpers.
    static constexpr const char* JUMP_BOARD = "Prefab/jump_board";
    static constexpr const char* BOAT = "Prefab/boat/boat_root";
    static constexpr const char* BOAT_BUTTOM = "Prefab/boat/boat_buttom";
    static constexpr const char* BOAT_DESTROY = "Prefab/boat/boat_destroy";
    static constexpr const char* BALANCE_GUIDE = "Prefab/balance_guide";
    static constexpr const char* BOAT_SKIN_ATLAS = "Atlas/atlas_boat_icon";

    static constexpr const char* GAME_SCENE = "in_game";
    static constexpr const char* BOOT_SCENE = "logo_intro";
    static constexpr const char* EXIT_TIME_KEY = "exit_time";        // preference: time of leaving
    static constexpr const char* OFFLINE_GOLD_KEY = "offline_gold";  // preference: unpaid reward
    static constexpr float TUTORIAL_CHECK_INTERVAL = 1.0f;           // real-time s between checks

    eng::RoutineHandle offline_gold_check_run_;  // the check started by a focus gain
    static inline InGameMgr* inst_ = nullptr;
    std::vector<int32_t> lv_up_added_skins_;  // skins won in the last run, for the show
    eGameState game_state_ = eGameState::kError;
    eng::Ref<BoatController> boat_;          // set when the boat is built
    eng::Ref<BoatButtom> water_buttom_;      // set when the water plane is built
    eng::Ref<RoadManager> road_mgr_;         // wired: the course
    int32_t game_play_cnt_ = 0;              // runs finished this session
    int32_t full_complete_cnt_ = 0;          // runs this session that reached the jump
    bool is_double_reward_ = false;          // the last run's gold was doubled
    bool is_banner_ad_show_ = false;         // never set
    double next_tutorial_check_time_ = 0.0;  // real-time s since start-up

    RoadManager* road_mgr() const { return road_mgr_.get(); }
    BoatController* boat() const { return boat_.get(); }
    eGameState game_state() const { return game_state_; }
    void set_double_reward(bool v) { is_double_reward_ = v; }
    int32_t full_complete_cnt() const { return full_complete_cnt_; }
    void set_full_complete_cnt(int32_t v) { full_complete_cnt_ = v; }
    int32_t game_play_cnt() const { return game_play_cnt_; }

    // Runs the entry action of state (which still sees the old state), then stores it. Every
    // transition goes through here; kInputEnd has no entry action.
    void change_state(eGameState state);

    // Scene start: cache and build the run-time objects in a fixed order.
    void pre_cache_objects();
    void cache_boat();
    void cache_load();
    void cache_effect();
    void create_boat_skin_items();

    void try_level_up();
    void update_leader_boards(float best_dist);
    void send_to_rank_api(const std::string& gsn, const std::string& nick, float best_dist);
    void check_dist_achievements(float dist);
    void check_boat_cnt_achievements(int32_t boat_skin_count);
    void set_boat_skin();
    void set_water_bounce_event(float ratio);
    // Vibration hook: reads the game record, vibrates nothing.
    void vivrate();

    // Entry actions and per-frame steps by state.
    void on_change_state_loading();
    void update_loading();
    void on_change_state_ready();
    void update_ready();
    void on_change_state_start();
    void update_start();
    void update_play();
    void update_input_end();
    // Reads the run distance from the boat.
    void on_change_state_result();
    void on_change_state_reset_play();
    void update_reset_play();

    // Turns "exit_time" into waiting offline gold and shows what waits once the lobby is up;
    // one step per frame until it ends.
    eng::Routine offline_gold_check();
    // The result screen paid the waiting offline gold.
    void on_offline_reward_paid();

    // The course may be wired in the scene.
    static void describe(eng::FieldList<InGameMgr>& f);

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void on_application_focus(bool focused) override;
    void on_application_quit() override;

private:
    void show_new_record_if_beaten();
    void bank_offline_gold();
    void stop_offline_check();
    void hold_splash_during_run() const;
};
