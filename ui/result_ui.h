// The one screen that pays out gold: after a run (by distance) and on return (offline
// earnings). The player collects, or watches a video for double; then the screen closes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/resources/field_list.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "ui/ui_menu_sequence.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

class ResultUI : public UIMenuSequenceOf<ResultUI> {
public:
    static constexpr const char* INFO_RECORD_FORMAT = "YOUR RECORD <color=white>{0:0}m</color>";
    static constexpr const char* INFO_OFFLINE_FORMAT = "YOU EARNED WHILE OFFLINE";
    static constexpr float SHOW_DELAY = 1.5f;       // game s between the run's end and the screen
    static constexpr float CLOSE_DELAY = 1.5f;      // game s between the choice and the close
    static constexpr float BOUNCE_DURATION = 0.7f;  // s, the opening scale, unscaled time
    static constexpr float COLLECT_VOLUME = 0.6f;
    static constexpr float COIN_BURST_Z = -25.0f;  // in front of the UI camera
    static constexpr const char* COIN_EFFECT = "effect/coin_effect01";
    static constexpr const char* COLLECT_SOUND = "Sound/Collect_button";

    // Wired in the scene.
    eng::Ref<eng::Text> txt_info_;  // headline, rich text
    eng::Ref<eng::Text> txt_gold_;
    eng::Ref<eng::Text> txt_ad_gold_;  // the doubled amount, on the video button
    eng::Ref<eng::Button> btn_collect_;
    eng::Ref<eng::Button> btn_double_;
    eng::Ref<eng::Image> img_ad_btn_disable_;  // marks the video button unavailable
    eng::Ref<eng::GameObject> run_label_;
    eng::Ref<eng::GameObject> offline_label_;  // shown: this showing pays offline gold

    int32_t gold_for_reward_ = 0;   // the single amount of this showing
    bool is_close_by_back_ = true;  // the back key already collected on this showing

    void show_result(float total_dist);
    void show_offline_reward(int64_t reward_gold);
    void hide_result();
    void on_btn_gold_get();
    void on_btn_ad_gold();
    bool close_by_back_press() override;

    // Whether this showing pays offline gold rather than a run.
    bool is_offline() const;

    static void describe(eng::FieldList<ResultUI>& f);

    void awake() override;
    void on_destroy() override;

private:
    void set_ad_btn_enable(bool enable);
    void set_amounts(int32_t gold);
    void show_invoke_func();
    void on_reward_granted();
    void on_rewarded_ads_done(bool completed);
    void credit(int64_t gold);
    void spawn_coin_burst(const eng::Text* at);
    void play_collect_sound();
    void change_to_reset();
    void ensure_listeners();
    // Runs step after seconds of game time, on the hub when there is one.
    void run_after(float seconds, void (ResultUI::*step)());
    static eng::Routine wait_then(eng::Ref<ResultUI> self, float seconds, void (ResultUI::*step)());
    std::string choice_event() const;
    std::string complete_event() const;

    bool listeners_added_ = false;
};
