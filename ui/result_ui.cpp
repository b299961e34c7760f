// The payout screen. Its delays run on the UI hub, which stays active while this screen's
// object is hidden (the end-of-run screen is registered 1.5 s before it becomes visible).
#include "ui/result_ui.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/def.h"
#include "core/float_to_int.h"
#include "core/formula.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "core/util.h"
#include "data/json_data_mgr.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/waits.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/hly_helper.h"
#include "services/y_ads_manager.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/whole_number_format.h"
#include "ui/widget_calls.h"

namespace {

int64_t first_game_gold() {
    static const Setup defaults;
    return (Setup::inst_ ? *Setup::inst_ : defaults).FIRST_GAME_GOLD_GIVE;
}

// The doubled amount, in 64 bits: the video button shows exactly what it credits.
int64_t doubled(int32_t gold) {
    return 2 * static_cast<int64_t>(gold);
}

// The tutorial count as a count: a tampered negative one reads as no run played yet.
int32_t runs_played(const GameSaveInfo& game) {
    return std::max(game.tutorial_play_cnt(), 0);
}

bool is_interactable(const eng::Ref<eng::Button>& button) {
    return button && button->interactable();
}

}  // namespace

void ResultUI::describe(eng::FieldList<ResultUI>& f) {
    f.add("txt_info_", &ResultUI::txt_info_)
        .add("txt_gold_", &ResultUI::txt_gold_)
        .add("txt_ad_gold_", &ResultUI::txt_ad_gold_)
        .add("btn_collect_", &ResultUI::btn_collect_)
        .add("btn_double_", &ResultUI::btn_double_)
        .add("img_ad_btn_disable_", &ResultUI::img_ad_btn_disable_)
        .add("run_label_", &ResultUI::run_label_)
        .add("offline_label_", &ResultUI::offline_label_);
}

void ResultUI::awake() {
    if (listeners_added_) return;
    // Wired here rather than in the scene: documents cannot bind methods.
    if (btn_collect_) btn_collect_->on_click().add_listener([this] { on_btn_gold_get(); });
    if (btn_double_) btn_double_->on_click().add_listener([this] { on_btn_ad_gold(); });
    listeners_added_ = true;
}

void ResultUI::ensure_listeners() {
    // A screen whose object starts hidden has not woken yet when it is first shown.
    awake();
}

void ResultUI::on_destroy() {
    InGameUIMgr::forget_menu(this);
}

bool ResultUI::is_offline() const {
    return offline_label_ && offline_label_->active_self();
}

void ResultUI::show_result(float total_dist) {
    ensure_listeners();
    is_close_by_back_ = false;
    if (run_label_) run_label_->set_active(true);
    if (offline_label_) offline_label_->set_active(false);
    if (InGameUIMgr::inst_) InGameUIMgr::inst_->set_last_menu_ui(this);

    int32_t gold = 0;
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!data || runs_played(data->game_) == 0) {
        gold = saturate_to_int32(static_cast<double>(first_game_gold()));
    } else {
        const float currency = data->lv_obj_.Getcurrency(data->level_row(data->user_.level()));
        gold = Formula::gold_by_dist(currency, total_dist);
    }
    set_amounts(gold);
    set_label(txt_info_, format_whole_number(INFO_RECORD_FORMAT, total_dist));
    set_ad_btn_enable(HLY_Helper::isVideoAdsAble());
    set_interactable(btn_collect_, true);
    run_after(SHOW_DELAY, &ResultUI::show_invoke_func);
}

void ResultUI::show_offline_reward(int64_t reward_gold) {
    ensure_listeners();
    if (InGameUIMgr::inst_) InGameUIMgr::inst_->set_last_menu_ui(this);
    is_close_by_back_ = false;
    if (run_label_) run_label_->set_active(false);
    if (offline_label_) offline_label_->set_active(true);
    game_object()->set_active(true);

    set_amounts(saturate_to_int32(static_cast<double>(reward_gold)));
    set_label(txt_info_, INFO_OFFLINE_FORMAT);
    set_ad_btn_enable(HLY_Helper::isVideoAdsAble());
    set_interactable(btn_collect_, true);
    Def::set_tween_out_bounce_scale(*transform());
}

void ResultUI::set_amounts(int32_t gold) {
    gold_for_reward_ = gold;
    set_label(txt_gold_, Util::GetDisplayGoldBeginM(gold, false));
    set_label(txt_ad_gold_, Util::GetDisplayGoldBeginM(doubled(gold), false));
}

void ResultUI::show_invoke_func() {
    game_object()->set_active(true);
    Def::set_tween_out_bounce_scale(*transform());
}

void ResultUI::hide_result() {
    game_object()->set_active(false);
}

void ResultUI::set_ad_btn_enable(bool enable) {
    set_interactable(btn_double_, enable);
    if (img_ad_btn_disable_) img_ad_btn_disable_->set_enabled(!enable);
}

void ResultUI::on_btn_gold_get() {
    set_interactable(btn_collect_, false);
    set_ad_btn_enable(false);
    spawn_coin_burst(txt_gold_.get());
    credit(gold_for_reward_);
    HLY_Helper::FA_LogEvent(choice_event(), "Choice", "Collect");
    play_collect_sound();
    run_after(CLOSE_DELAY, &ResultUI::change_to_reset);
}

void ResultUI::on_btn_ad_gold() {
    // The grant runs once the video is watched; without a video the manager shows its notice
    // and the screen stays as it is.
    YAdsManager* ads = YAdsManager::Instance();
    if (!ads) return;
    const eng::Ref<ResultUI> self(this);
    ads->ShowRewardVideo([self] {
        if (ResultUI* screen = self.get()) screen->on_reward_granted();
    });
}

void ResultUI::on_reward_granted() {
    if (!is_interactable(btn_double_) || !HLY_Helper::isVideoAdsAble()) return;
    set_ad_btn_enable(false);
    set_interactable(btn_collect_, false);
    HLY_Helper::FA_LogEvent(choice_event(), "Choice", "Double");
    // The video is already watched: the helper's own rewarded front would ask for another.
    on_rewarded_ads_done(true);
}

void ResultUI::on_rewarded_ads_done(bool completed) {
    if (!completed) {
        set_interactable(btn_collect_, true);
        return;
    }
    credit(doubled(gold_for_reward_));
    spawn_coin_burst(txt_ad_gold_.get());
    if (InGameMgr::inst_) InGameMgr::inst_->set_double_reward(true);
    HLY_Helper::FA_LogEvent(complete_event());
    play_collect_sound();
    run_after(CLOSE_DELAY, &ResultUI::change_to_reset);
}

// Gold is saved before the close wait, so leaving the app during it loses nothing.
void ResultUI::credit(int64_t gold) {
    JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!data) return;
    data->user_.add_gold(gold);
    data->user_.save_user_info();
    // Only the first run's own payout ends the first run; offline gold before it does not.
    if (is_offline()) {
        if (InGameMgr::inst_) InGameMgr::inst_->on_offline_reward_paid();
        return;
    }
    if (runs_played(data->game_) == 0) {
        data->game_.set_tutorial_play_cnt(1);
        data->game_.save_game_info();
    }
}

void ResultUI::spawn_coin_burst(const eng::Text* at) {
    ObjectMgr* objects = ObjectMgr::inst_;
    InGameUIMgr* hub = InGameUIMgr::inst_;
    if (!objects || !hub || !at) return;
    eng::GameObject* burst = objects->instantiate_obj(hub->ui_cam(), COIN_EFFECT);
    if (!burst) return;
    burst->set_active(true);
    // UI-space effects sit at the label's point of the reference layout.
    glm::vec2 point{0.0f};
    if (const auto* rt = at->game_object()->get_component<eng::RectTransform>()) {
        point = rt->reference_rect().center();
    }
    burst->transform()->set_local_position({point.x, point.y, COIN_BURST_Z});
}

void ResultUI::play_collect_sound() {
    if (!SoundManager::s_Inst) return;
    const glm::vec3 at = ObjectMgr::inst_ ? ObjectMgr::inst_->get_cam_pos() : glm::vec3(0.0f);
    SoundManager::s_Inst->PlayEffect(at, COLLECT_SOUND, false, COLLECT_VOLUME);
}

void ResultUI::change_to_reset() {
    InGameUIMgr* hub = InGameUIMgr::inst_;
    if (hub) hub->last_menu_ui_.reset();
    if (is_offline()) {
        if (hub) hub->update_top_ui_info();
        hide_result();
    } else if (InGameMgr::inst_) {
        InGameMgr::inst_->change_state(eGameState::kResetPlay);
    } else {
        hide_result();
    }
    if (YAdsManager* ads = YAdsManager::Instance()) ads->ShowInterstitialAd();
}

bool ResultUI::close_by_back_press() {
    if (!game_object()->active_self()) return true;
    if (!is_close_by_back_ && is_interactable(btn_collect_)) {
        on_btn_gold_get();
        is_close_by_back_ = true;
    }
    return false;
}

std::string ResultUI::choice_event() const {
    return is_offline() ? "Offline_Rewards_Choice" : "Result_Choice";
}

std::string ResultUI::complete_event() const {
    return is_offline() ? "Offline_Ads_Complete" : "Result_Ads_Complete";
}

void ResultUI::run_after(float seconds, void (ResultUI::*step)()) {
    eng::Component* host = InGameUIMgr::inst_;
    if (!host || !host->game_object()->active_in_hierarchy()) host = this;
    host->start_routine(wait_then(eng::Ref<ResultUI>(this), seconds, step));
}

eng::Routine ResultUI::wait_then(eng::Ref<ResultUI> self, float seconds, void (ResultUI::*step)()) {
    co_await eng::wait_seconds(seconds);
    if (ResultUI* screen = self.get()) (screen->*step)();
}
