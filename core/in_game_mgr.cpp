// The session: scene start, the state entries and per-frame steps, what a finished run records
// (best distance, level, skins, leaderboard report, achievements), the offline gold and the time
// of leaving. Panels of the hub that are not built yet are skipped through their empty Refs.
#include "core/in_game_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "audio/sound_data.h"
#include "audio/sound_manager.h"
#include "core/def.h"
#include "core/exit_time.h"
#include "core/float_to_int.h"
#include "core/formula.h"
#include "core/game_state_events.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "core/util.h"
#include "data/json_data_mgr.h"
#include "data/player_progression.h"
#include "engine/platform/clock.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "engine/ui/event_trigger.h"
#include "services/best_score_report.h"
#include "services/hly_helper.h"
#include "services/y_ads_manager.h"
#include "sim/boat_buttom.h"
#include "sim/boat_controller.h"
#include "sim/cam_script.h"
#include "sim/jump_board_data.h"
#include "sim/level_produce.h"
#include "sim/road_manager.h"
#include "ui/boat_select_ui.h"
#include "ui/force_boost_upgrade_ui.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/review_dlg.h"
#include "ui/upgrade_contents_ui.h"

namespace {

constexpr float START_SOUND_VOLUME = 0.6f;
constexpr int32_t OFFLINE_SHOW_MIN_GOLD = 20;  // rewards up to this are consumed, not shown

// One achievement and the value that earns it. The threshold is inclusive; it is a distance in the
// first table and a number of skins in the second.
struct AchievementStep {
    float threshold;
    const char* id;
};
constexpr AchievementStep DIST_ACHIEVEMENTS[] = {{1000.0f, "achievement_the_chief_mate_1"},
                                                 {5000.0f, "achievement_the_chief_mate_2"},
                                                 {10000.0f, "achievement_the_chief_mate_3"}};
constexpr AchievementStep BOAT_CNT_ACHIEVEMENTS[] = {{10.0f, "achievement_collector_boats_1"},
                                                     {20.0f, "achievement_collector_boats_2"},
                                                     {30.0f, "achievement_collector_boats_3"}};

// This and the accessors below look the singleton up on each call and give null when it, or the
// part asked for, is absent, so callers test the result.
JsonDataMgr* data() {
    return JsonDataMgr::inst_.get();
}

InGameUIMgr* hub() {
    return InGameUIMgr::inst_;
}

CamScript* cam() {
    return ObjectMgr::inst_ ? ObjectMgr::inst_->cam_script_.get() : nullptr;
}

BoatSelectUI* skin_window() {
    return InGameUIMgr::inst_ ? InGameUIMgr::inst_->boat_selector() : nullptr;
}

LevelProduce* level_show() {
    return ObjectMgr::inst_ ? ObjectMgr::inst_->level_produce_.get() : nullptr;
}

// Sends each step already reached, not just the newest: a distance of 6000 sends the first two
// again. The array reference fixes the size, so a table with more or fewer than three rows does
// not compile.
void unlock_all(const AchievementStep (&steps)[3], float value) {
    HLY_Helper* helper = HLY_Helper::Instance();
    for (const AchievementStep& s : steps) {
        if (value >= s.threshold) helper->GPGS_AGC_UnlockAchievement(s.id, 100.0f);
    }
}

// Saved at once, because an application in the background or on its way out may get no later
// chance.
void store_exit_time() {
    eng::PlayerPrefs::set_string(InGameMgr::EXIT_TIME_KEY,
                                 ExitTime::format(eng::Clock::local_now_ticks()));
    eng::PlayerPrefs::save();
}

}  // namespace

// ---- lifecycle ----

void InGameMgr::describe(eng::FieldList<InGameMgr>& f) {
    f.add("road_mgr_", &InGameMgr::road_mgr_);
}

void InGameMgr::awake() {
    inst_ = this;
}

void InGameMgr::on_destroy() {
    // Clears the pointer only if it is still this session's, so a session that has already
    // replaced this one stays reachable.
    if (inst_ == this) inst_ = nullptr;
    // The ad manager outlives the scene; no run holds its splash any more.
    if (YAdsManager* ads = YAdsManager::instance) ads->hold_splash(false);
}

void InGameMgr::start() {
    // A session that was already put into a state by its builder has its objects.
    if (game_state_ != eGameState::kError) return;
    if (eng::Scene* scene = eng::SceneManager::get_scene_by_name(GAME_SCENE)) {
        eng::SceneManager::set_active_scene(scene);
    }
    // Needed before the loading entry, which applies the saved mute setting only if the manager
    // exists.
    if (!SoundManager::s_Inst) SoundManager::create_instance();
    if (JsonDataMgr* d = data()) {
        // A random skin choice replays with the run's seed.
        d->game_.seed_random(static_cast<uint32_t>(eng::Random::game().next_u64()));
    }
    // Has to precede the loading entry, which resets the boat and loads the road; with boat_ still
    // empty, the boat's reset would be skipped.
    pre_cache_objects();
    change_state(eGameState::kLoading);
}

// Runs the entry action, stores the state, updates the splash hold and then tells the listener. An
// entry action must not call change_state() itself: the outer call would store its own state over
// the inner one.
void InGameMgr::change_state(eGameState state) {
    // The entry action still sees the old state.
    switch (state) {
        case eGameState::kLoading:
            on_change_state_loading();
            break;
        case eGameState::kReady:
            on_change_state_ready();
            break;
        case eGameState::kStart:
            on_change_state_start();
            break;
        case eGameState::kPlay:
            if (boat_) boat_->on_play_state();
            break;
        case eGameState::kResult:
            on_change_state_result();
            break;
        case eGameState::kResetPlay:
            on_change_state_reset_play();
            break;
        case eGameState::kInputEnd:
        case eGameState::kError:
            break;
    }
    game_state_ = state;
    // Follows the store because it reads game_state_; the listener comes last and finds both
    // settled.
    hold_splash_during_run();
    GameStateEvents::notify_changed(state);
}

// Worked out afresh from the state on each change instead of being switched on and off, so
// whichever way a run ends, the next state outside these three releases the splash.
void InGameMgr::hold_splash_during_run() const {
    const bool run = game_state_ == eGameState::kStart || game_state_ == eGameState::kPlay ||
                     game_state_ == eGameState::kInputEnd;
    if (YAdsManager* ads = YAdsManager::instance) ads->hold_splash(run);
}

// Picks the step once per update. A step that changes the state has its new state's step run on
// the next update, which is why kLoading and kStart last a single one.
void InGameMgr::update() {
    switch (game_state_) {
        case eGameState::kLoading:
            update_loading();
            break;
        case eGameState::kReady:
            update_ready();
            break;
        case eGameState::kStart:
            update_start();
            break;
        case eGameState::kPlay:
            update_play();
            break;
        case eGameState::kInputEnd:
            update_input_end();
            break;
        case eGameState::kResetPlay:
            update_reset_play();
            break;
        case eGameState::kResult:
        case eGameState::kError:
            break;
    }
}

// ---- states ----

void InGameMgr::on_change_state_loading() {
    if (InGameUIMgr* ui = hub()) ui->on_loading_state();
    if (SoundManager::s_Inst && data()) SoundManager::s_Inst->SetMute(data()->game_.is_sound_off());
    if (CamScript* c = cam()) c->reset_game();
    if (boat_) boat_->reset_game();
    if (road_mgr_) {
        const float best = data() ? data()->user_.best_dist() : 0.0f;
        // A best distance of zero means no run has been recorded yet, so there is no record to
        // mark on the course.
        if (best > 0.0f) road_mgr_->add_result_dist_marker(best, true);
        road_mgr_->on_load_game();
    }
    // Kept, so a focus gain at start-up replaces it instead of showing the reward twice.
    stop_offline_check();
    // Started while still loading: the routine banks the gold, then waits for kReady before it
    // shows anything.
    offline_gold_check_run_ = start_routine(offline_gold_check());
}

void InGameMgr::update_loading() {
    change_state(eGameState::kReady);
    // The boot scene brought this one up and is no longer needed. The lookup may find nothing, as
    // when the game scene was opened without it.
    if (eng::Scene* boot = eng::SceneManager::get_scene_by_name(BOOT_SCENE);
        boot && boot->is_loaded()) {
        eng::SceneManager::unload_scene_async(BOOT_SCENE);
    }
    InGameUIMgr* ui = hub();
    if (ui && ui->up_contents() && data() && data()->game_.is_ad_clear()) {
        ui->up_contents()->set_ad_clear_pos(true);
    }
}

void InGameMgr::on_change_state_ready() {
    if (InGameUIMgr* ui = hub()) ui->on_ready_state();
    // Repeated on each entry to the lobby, so a changed choice takes effect here, and the random
    // choice draws again between runs.
    set_boat_skin();
    const int32_t ads_upgrade_cnt =
        Setup::inst_ ? Setup::inst_->ADS_UPGRADE_PLAY_CNT : Setup().ADS_UPGRADE_PLAY_CNT;
    if (full_complete_cnt_ >= ads_upgrade_cnt) {
        if (InGameUIMgr* ui = hub(); ui && ui->up_contents()) {
            ui->up_contents()->set_random_ads_upgrdade();
        }
        // Starts counting afresh even if the panel was absent, so a missed offer is not carried
        // over to the next entry.
        full_complete_cnt_ = 0;
    }
    const bool ad_clear = data() && data()->game_.is_ad_clear();
    HLY_Helper* helper = HLY_Helper::Instance();
    if (!ad_clear && helper->isBannerLoaded && !is_banner_ad_show_) {
        helper->SetVisibleBannerAds(true);
    }
    // Starts the music only if no track is current; coming back from a run therefore does not
    // restart it.
    if (SoundManager::s_Inst && SoundManager::s_Inst->_CurrBGM.empty()) {
        SoundManager::s_Inst->PlayBGM(SoundData::BGM, true);
    }
    // Entering the lobby falls between runs, so the cost of unloading is not felt while the boat
    // is moving.
    eng::Resources::release_unused();
}

void InGameMgr::update_ready() {
    if (boat_) boat_->on_update_ready();
    const double now = eng::Time::real_time_since_startup();
    if (now <= next_tutorial_check_time_) return;
    // Set before the tests below, so a check that comes to nothing also waits a full interval
    // before the next.
    next_tutorial_check_time_ = now + TUTORIAL_CHECK_INTERVAL;
    JsonDataMgr* d = data();
    // The offer is for a player who has no boost level yet and has put at least one run behind
    // them. The row count is tested as well because the price is read from row 0 below.
    if (!d || d->user_.boost_lv() > 0) return;
    if (game_play_cnt_ <= 0 || d->lv_boost_.row_count() == 0) return;
    InGameUIMgr* ui = hub();
    const ForceBoostUpgradeUI* offer = ui ? ui->force_upgrade_ui() : nullptr;
    if (!ui || (offer && (offer->is_open() || offer->is_declined()))) return;
    if (skin_window() && skin_window()->is_opened()) return;
    // One dialog at a time: the offer waits until the review question (or any other) is closed.
    if (ui->is_dialog_up()) return;
    // Strictly more than the price: at a cost of 100, 100 gold does not bring up the offer and 101
    // does.
    if (d->user_.gold() > d->lv_boost_.Getgold_cost(0)) ui->show_force_upgrade();
}

void InGameMgr::on_change_state_start() {
    if (InGameUIMgr* ui = hub()) ui->on_start_state();
    if (boat_) boat_->on_start_game();
    if (SoundManager::s_Inst) {
        SoundManager::s_Inst->PlayEffectAttach(transform(), SoundData::GAME_START, false,
                                               START_SOUND_VOLUME);
    }
    // This is the saved choice, so a random pick is logged as its negative value and not as the
    // skin shown; without player data it is 0. Count does not yet include the run being started,
    // as it goes up in the reset entry.
    const int skin = data() ? data()->game_.select_skin() : 0;
    HLY_Helper::FA_LogEvent(
        "Game_Start", {{"Skin", std::to_string(skin)}, {"Count", std::to_string(game_play_cnt_)}});
}

void InGameMgr::update_start() {
    change_state(eGameState::kPlay);
}

void InGameMgr::update_play() {
    // The boat's step comes first, so the record test below reads the distance as it stands after
    // this update.
    if (boat_) boat_->on_update_play();
    show_new_record_if_beaten();
}

void InGameMgr::update_input_end() {
    if (boat_) boat_->on_update_input_end();
    show_new_record_if_beaten();
}

void InGameMgr::show_new_record_if_beaten() {
    JsonDataMgr* d = data();
    if (!d || !boat_) return;
    const float best = d->user_.best_dist();
    // A best of zero is a first run, which has nothing to beat and announces no record. The stored
    // best does not change until the result entry, so the test stays true, and the call repeats,
    // while the boat is ahead.
    if (best != 0.0f && best < boat_->total_move()) {
        if (InGameUIMgr* ui = hub()) ui->show_new_record(true);
    }
}

void InGameMgr::on_change_state_result() {
    const float total = boat_ ? boat_->total_move() : 0.0f;
    // Told before the new best is stored, so the result screen can still read the previous one
    // from the player record.
    if (InGameUIMgr* ui = hub()) ui->on_result_state(total);
    HLY_Helper::FA_LogEvent("Game_Result", "Count", game_play_cnt_);
    bool is_best = false;
    JsonDataMgr* d = data();
    // Only a strictly longer run counts; equalling the best gives no new record, no level check
    // and no report.
    if (d && d->user_.best_dist() < total) {
        d->user_.set_best_dist(total);
        // Comes before the High_Score event, so the level logged there is the one reached by this
        // run.
        try_level_up();
        const float best = d->user_.best_dist();
        update_leader_boards(best);
        check_dist_achievements(best);
        HLY_Helper::FA_LogEvent("High_Score", "Level_Dist",
                                fmt::format("{}:{:.1f}", d->user_.level(), best));
        is_best = true;
    }
    // The marker is added whether or not the run was a record; is_best tells the road which kind
    // it is.
    if (road_mgr_) road_mgr_->add_result_dist_marker(total, is_best);
}

void InGameMgr::on_change_state_reset_play() {
    if (InGameUIMgr* ui = hub()) ui->on_clear_game_result();
    if (CamScript* c = cam()) c->reset_game();
    if (boat_) boat_->reset_game();
    if (road_mgr_) road_mgr_->on_reset_game();
    if (ObjectMgr::inst_ && ObjectMgr::inst_->jump_board_) {
        ObjectMgr::inst_->jump_board_->hide_jump_board();
    }
    // Raised before update_reset_play() reads it, so the review, more-games and ad conditions
    // count the run that has just ended.
    ++game_play_cnt_;
    if (!lv_up_added_skins_.empty()) {
        // The lobby is set up early for the skin show, which plays while the state is still
        // kResetPlay; the regular kReady entry follows once the show is over.
        if (InGameUIMgr* ui = hub()) ui->on_ready_state();
        // The show consumes the list; without one the skins are only granted.
        if (LevelProduce* show = level_show()) {
            show->skin_add_event(lv_up_added_skins_);
        } else {
            lv_up_added_skins_.clear();
        }
        // Skin-view mode hides the lobby until the skin window closes it; without the window
        // nothing would bring the lobby back.
        if (InGameUIMgr* ui = hub(); ui && ui->boat_selector()) ui->on_boat_select_mode(true);
    }
}

void InGameMgr::update_reset_play() {
    // This step repeats each update until nothing is in the way, then makes one pass through the
    // choices below and leaves the state.
    if (LevelProduce* show = level_show(); show && show->is_levelup_produceing()) return;
    // One show at a time: the review dialog, the more-games popup and the lobby wait for an ad
    // that is up (the result screen asks for one as it closes).
    if (YAdsManager::any_ad_up()) return;
    JsonDataMgr* d = data();
    const bool ad_clear = d && d->game_.is_ad_clear();
    HLY_Helper* helper = HLY_Helper::Instance();
    // The review question has first claim. Its branch returns early, so neither the more-games
    // popup nor an interstitial comes up on top of it, and the lobby follows even if the dialog is
    // absent.
    if (d && !d->game_.is_review() && d->is_review_game_count(game_play_cnt_)) {
        if (InGameUIMgr* ui = hub(); ui && ui->review_dlg()) ui->review_dlg()->show_dlg();
        is_double_reward_ = false;
        change_state(eGameState::kReady);
        return;
    }
    // At most one of the two is shown. The popup is tried first; the interstitial also requires
    // is_double_reward_ to be unset. That flag is cleared on either way out, so it affects this
    // one return to the lobby only.
    if (!ad_clear && helper->isLoadedMoreGame() && d &&
        d->is_more_game_view_condition(game_play_cnt_)) {
        helper->ShowPopup_MoreGame();
        HLY_Helper::FA_LogEvent("View_MoreGame");
    } else if (!is_double_reward_ && !ad_clear && helper->isViewInterAdsAble() && d &&
               d->is_interad_condition(game_play_cnt_)) {
        helper->ShowInterAds();
    }
    is_double_reward_ = false;
    change_state(eGameState::kReady);
}

// ---- what a run records ----

void InGameMgr::try_level_up() {
    JsonDataMgr* d = data();
    if (!d || !boat_) return;
    // Taken before apply_run(), which works on the player data itself; the difference afterwards
    // is the number of skins gained.
    const int before = static_cast<int>(d->game_.skin_list().size());
    const LevelUpResult r = PlayerProgression::apply_run(*d, boat_->total_move());
    for (int skin : r.reward_skins_) {
        if (BoatSelectUI* window = skin_window()) window->on_unlock_skin(skin);
        // Kept for the reset entry, which shows the skins after the result screen has closed.
        lv_up_added_skins_.push_back(skin);
    }
    if (r.new_level_ > r.old_level_) {
        check_boat_cnt_achievements(static_cast<int32_t>(d->game_.skin_list().size()));
    }
    // Depends on the skins, not on the level: a level gained without a new skin logs nothing.
    if (static_cast<int>(d->game_.skin_list().size()) != before) {
        eng::Log::info("Level up {0} -> {1}: {2} new skins", r.old_level_, r.new_level_,
                       static_cast<int>(d->game_.skin_list().size()) - before);
    }
}

void InGameMgr::update_leader_boards(float best_dist) {
    HLY_Helper* helper = HLY_Helper::Instance();
    const std::string uid = helper->TW_GuestID;
    // Without a guest id there is nobody to file the score under, so nothing is sent.
    if (uid.empty()) return;
    if (!helper->isLoginGPGS_AGC) {
        send_to_rank_api(uid, helper->TW_UserNickName, best_dist);
        return;
    }
    // The answer may come later; it carries this run's best.
    helper->GPGS_AGC_GetUserNickName([this, uid, best_dist](const std::string& name) {
        HLY_Helper* h = HLY_Helper::Instance();
        // An empty answer falls back to the nickname held by the helper; a name from the service
        // is cut to the limit first.
        const std::string nick =
            name.empty() ? h->TW_UserNickName : Util::get_limit_nick(name, Def::NICK_LIMIT);
        send_to_rank_api(uid, nick, best_dist);
    });
}

void InGameMgr::send_to_rank_api(const std::string& gsn, const std::string& nick, float best_dist) {
    BestScoreReport::send(gsn, nick, best_dist);
}

void InGameMgr::check_dist_achievements(float dist) {
    unlock_all(DIST_ACHIEVEMENTS, dist);
}

void InGameMgr::check_boat_cnt_achievements(int32_t boat_skin_count) {
    unlock_all(BOAT_CNT_ACHIEVEMENTS, static_cast<float>(boat_skin_count));
}

void InGameMgr::set_boat_skin() {
    JsonDataMgr* d = data();
    if (!d || !boat_) return;
    int id = d->game_.select_skin();
    // A negative choice stands for random. The skin drawn is used for this call only and is not
    // written back.
    if (id < 0) id = d->game_.get_random_skin_id();
    std::string prefab;
    glm::vec3 centre(0.0f);
    glm::vec2 size(0.0f);
    float height_offset = 0.0f;
    // With an unknown id, a boat that already has a model keeps it; only one without a model goes
    // on to the fallback. The second lookup fills the same four values again for set_boat().
    if (!d->get_boat_skin_data(id, prefab, centre, size, height_offset)) {
        eng::Log::error("Boat Skin Not Found! - {0}", id);
        // A boat without a model cannot be seen: it takes the table's first skin for now, and
        // the saved choice stays as it is.
        if (boat_->skin_obj_ || d->boat_.row_count() == 0) return;
        id = d->boat_.Getid(0);
        if (!d->get_boat_skin_data(id, prefab, centre, size, height_offset)) return;
        eng::Log::warning("Boat dressed in skin {0} until another is chosen", id);
    }
    boat_->set_boat(prefab, centre, size, height_offset);
}

void InGameMgr::set_water_bounce_event(float ratio) {
    if (water_buttom_) water_buttom_->on_water_bounce_event(ratio);
}

void InGameMgr::vivrate() {
    // The vibration option is read; phones without a vibrator here vibrate nothing.
    if (JsonDataMgr* d = data()) (void)d->game_.is_vivarate_off();
}

// ---- leaving and returning ----

eng::Routine InGameMgr::offline_gold_check() {
    // Banks first and reads the stored total afterwards, so a reward left from an earlier visit is
    // shown even when this absence paid nothing.
    bank_offline_gold();
    const int32_t gold = eng::PlayerPrefs::get_int(OFFLINE_GOLD_KEY, 0);
    if (gold <= 0) {
        // The handle is emptied as the routine ends, so stop_offline_check() does not try to stop
        // one that has finished.
        offline_gold_check_run_ = {};
        co_return;
    }
    // Focus can come back in the middle of a run; the reward then waits for the lobby. The amount
    // read above does not go stale through another absence, since losing focus stops this routine
    // and regaining it starts a new one.
    co_await eng::wait_until([this] { return game_state_ == eGameState::kReady; });
    if (InGameUIMgr* ui = hub()) ui->show_offline_reward(gold);
    offline_gold_check_run_ = {};
}

void InGameMgr::bank_offline_gold() {
    const std::string text = eng::PlayerPrefs::get_string(EXIT_TIME_KEY, "");
    if (text.empty()) return;
    // The time is turned into the waiting reward in one save, so an absence pays at most once
    // and a reward not yet shown survives leaving again.
    eng::PlayerPrefs::delete_key(EXIT_TIME_KEY);
    const std::optional<int64_t> left_at = ExitTime::parse(text);
    if (!left_at) {
        eng::Log::warning("Offline - \"{0}\" under {1} is not a time; nothing paid",
                          eng::excerpt(text), EXIT_TIME_KEY);
        // Saves the removal as well, so an unreadable time is reported once and not at each start.
        eng::PlayerPrefs::save();
        return;
    }
    // Without player data the cap is 0, and so is the payment.
    const float cap = data() ? data()->user_.offline_gold_ : 0.0f;
    const int32_t gold = Formula::offline_gold(*left_at, saturate_to_int32(cap));
    eng::Log::info("Offline - Last:{0} Gold:{1}", text, gold);
    // With a cap of 1000, 1800 s away pays 1800 / 3600 * 1000 = 500, which is stored. 60 s pays
    // 16, which is dropped, and the time is used up all the same.
    if (gold > OFFLINE_SHOW_MIN_GOLD) {
        // A negative stored amount counts as 0. The sum is made in 64 bits and then limited, so
        // adding 100 to 2147483647 leaves 2147483647 instead of wrapping round.
        const int64_t waiting = std::max(eng::PlayerPrefs::get_int(OFFLINE_GOLD_KEY, 0), 0);
        eng::PlayerPrefs::set_int(OFFLINE_GOLD_KEY,
                                  saturate_to_int32(static_cast<double>(waiting + gold)));
    }
    eng::PlayerPrefs::save();
}

// Until this is called the amount stays stored and a later check shows it again, so it belongs
// after the gold has been credited.
void InGameMgr::on_offline_reward_paid() {
    eng::PlayerPrefs::delete_key(OFFLINE_GOLD_KEY);
    eng::PlayerPrefs::save();
}

void InGameMgr::on_application_focus(bool focused) {
    if (focused) {
        // Replaces a check that may still be waiting for the lobby; two of them would show the
        // same reward twice.
        stop_offline_check();
        offline_gold_check_run_ = start_routine(offline_gold_check());
        return;
    }
    eng::Log::info("Offline Focus Out");
    stop_offline_check();
    // Overwrites any earlier time, so the absence is measured from the latest departure.
    store_exit_time();
    HLY_Helper::FA_LogEvent("App_Pause");
}

void InGameMgr::on_application_quit() {
    stop_offline_check();
    HLY_Helper::FA_LogEvent("App_Close");
    // A quit may follow a loss of focus; the later time then replaces the one stored there.
    store_exit_time();
    eng::Log::info("Offline App Quit");
}

// Can be called with no check running. Both places that start a check call it first, so at most
// one is under way.
void InGameMgr::stop_offline_check() {
    if (offline_gold_check_run_) stop_routine(offline_gold_check_run_);
    offline_gold_check_run_ = {};
}

// ---- building the scene's run-time objects ----

void InGameMgr::pre_cache_objects() {
    if (ObjectMgr* objects = ObjectMgr::inst_) objects->precache_atlas(BOAT_SKIN_ATLAS);
    // Comes before cache_effect(), which hangs the boat's effects under boat_ and skips them if
    // there is none.
    cache_boat();
    cache_load();
    cache_effect();
    create_boat_skin_items();
    SoundData::preacache_sound();
}

void InGameMgr::cache_boat() {
    ObjectMgr* objects = ObjectMgr::inst_;
    if (!objects) return;
    for (const char* path : {BOAT, BOAT_BUTTOM, BOAT_DESTROY, BALANCE_GUIDE}) {
        objects->cache_object(path);
    }
    eng::GameObject* boat = objects->instantiate_obj(nullptr, BOAT);
    eng::GameObject* water = objects->instantiate_obj(nullptr, BOAT_BUTTOM);
    // These two are held by ObjectMgr, not by the session, and are stored as they come, null
    // included.
    objects->boat_destroy_ = objects->instantiate_obj(nullptr, BOAT_DESTROY);
    objects->balance_guide_ = objects->instantiate_obj(nullptr, BALANCE_GUIDE);
    // The session goes on without a boat: boat_ stays empty, and the state steps test it before
    // use.
    if (!boat) {
        eng::Log::error("InGameMgr: no boat could be built from {0}", BOAT);
        return;
    }
    boat->transform()->set_local_position({0.0f, 1.0f, 0.0f});
    boat->set_active(true);
    if (water) water->set_active(true);
    if (objects->cam_script_) objects->cam_script_->set_boat(boat->transform());
    boat_ = boat->add_component<BoatController>();
    if (water) {
        water_buttom_ = water->get_component<BoatButtom>();
        if (water_buttom_) water_buttom_->set_boat(boat->transform());
    }
    if (objects->tap_event_) {
        // Looks the session up at the moment of the tap instead of capturing this, so a tap
        // arriving after the session has gone is ignored.
        objects->tap_event_->add_pointer_down([](const eng::PointerEventData&) {
            if (InGameMgr::inst_ && InGameMgr::inst_->boat()) {
                InGameMgr::inst_->boat()->on_boat_touch();
            }
        });
    }
}

void InGameMgr::cache_load() {
    ObjectMgr* objects = ObjectMgr::inst_;
    if (!objects) return;
    if (JsonDataMgr* d = data()) {
        const auto& roads = d->road_;
        for (int i = 0; i < roads.row_count(); ++i) {
            const std::string path = roads.Getprefab(i);
            objects->cache_object(path);
            // Names are handed over in table order, one for each row, and before the loading entry
            // calls on_load_game().
            if (road_mgr_) road_mgr_->add_road_prefab_name(path);
        }
    }
    objects->cache_object(JUMP_BOARD);
    if (eng::GameObject* board = objects->instantiate_obj(nullptr, JUMP_BOARD)) {
        // May come out null if the prefab lacks the component; the reset entry tests it before
        // hiding the board.
        objects->jump_board_ = board->get_component<JumpBoardData>();
    }
    objects->cache_object(Def::DIST_MARKER);
}

void InGameMgr::cache_effect() {
    ObjectMgr* objects = ObjectMgr::inst_;
    if (!objects) return;
    for (const char* path :
         {Def::BOAT_EFF_1, Def::BOOST_EFF_1, Def::BOOST_EFF_2, Def::BOOST_EFF_3, Def::COIN_EFF_1_UI,
          Def::COIN_EFF_2, Def::BOAT_UPGRADE, Def::LANDING_EFFECT, Def::SKIN_ADD_EFF}) {
        objects->cache_object(path);
    }
    // The show is placed under the road when there is one, at its origin; otherwise it is built
    // without a parent.
    eng::Transform* course = road_mgr_ ? road_mgr_->transform() : nullptr;
    if (eng::GameObject* show = objects->instantiate_obj(course, Def::SKIN_ADD_EFF)) {
        show->transform()->set_local_position(glm::vec3(0.0f));
        objects->level_produce_ = show->get_component<LevelProduce>();
    }
    if (!objects->level_produce_) {
        eng::Log::error("InGameMgr: {0} has no LevelProduce; skins won are not shown",
                        Def::SKIN_ADD_EFF);
    }
    if (!boat_) return;
    eng::Transform* under = boat_->transform();
    // C++ does not fix the order in which the four arguments are built, so none of these effects
    // may rely on another being there first. Their positions in the call tell attach_effects()
    // which is which.
    boat_->attach_effects(objects->instantiate_obj(under, Def::BOAT_EFF_1),
                          objects->instantiate_obj(under, Def::BOOST_EFF_1),
                          objects->instantiate_obj(under, Def::BOOST_EFF_2),
                          objects->instantiate_obj(under, Def::BOOST_EFF_3));
}

void InGameMgr::create_boat_skin_items() {
    // Runs after cache_boat() and the atlas request above; without the window there is no list to
    // fill, and the rest of the start-up is unaffected.
    if (BoatSelectUI* window = skin_window()) window->initialize_skin_list();
}
