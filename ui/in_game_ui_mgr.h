// The UI hub of the game scene: holds every panel and dialog, switches them with the session
// states, adapts the layout to the safe area and routes the back key to the current menu.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "ui/ui_menu_sequence.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

class BoatGearUI;
class BoatSelectUI;
class CheatUI;
class ForceBoostUpgradeUI;
class PauseDlg;
class QuitDlg;
class RankingDlg;
class ResultUI;
class ReviewDlg;
class SettingDlg;
class TopPannelUI;
class UpgradeContentsUI;

class InGameUIMgr : public eng::ComponentOf<InGameUIMgr> {
public:
    static inline InGameUIMgr* inst_ = nullptr;
    static constexpr float UI_HEIGHT = 1280.0f;  // reference canvas height, UI units
    static constexpr const char* DPI_LOG = "Dpi {0} Threshold {1} Pixcel - {2}, {3} / {4}";
    static constexpr float CM_PER_INCH = 2.54f;  // drag threshold is one centimetre

    // All wired in the scene.
    eng::Ref<BoatSelectUI> boat_selector_;
    eng::Ref<TopPannelUI> top_;
    eng::Ref<UpgradeContentsUI> up_contents_;
    eng::Ref<ResultUI> result_;
    eng::Ref<QuitDlg> quit_dlg_;
    eng::Ref<PauseDlg> pause_dlg_;
    eng::Ref<ReviewDlg> review_dlg_;
    eng::Ref<eng::Text> balance_bonus_gold_;  // shown by the balance guide
    eng::Ref<ForceBoostUpgradeUI> force_upgrade_ui_;
    eng::Ref<eng::GameObject> in_game_group_;   // visible only during a run
    eng::Ref<eng::GameObject> lobby_contents_;  // visible only in the lobby
    eng::Ref<CheatUI> cheat_;                   // hidden on creation
    eng::Ref<eng::GameObject> jump_guide_;
    eng::Ref<eng::GameObject> new_record_marker_;
    eng::Ref<eng::GameObject> btn_start_;
    eng::Ref<BoatGearUI> gear_ui_;
    eng::Ref<eng::Transform> ui_camera_;                   // parent of UI-space effects
    std::vector<eng::Ref<eng::RectTransform>> rt_top_;     // anchored to the top edge
    std::vector<eng::Ref<eng::RectTransform>> rt_buttom_;  // anchored to the bottom edge
    eng::Ref<UIMenuSequence> last_menu_ui_;                // the current back-key target; not wired
    eng::Ref<SettingDlg> setting_dlg_;
    eng::Ref<eng::GameObject> btn_setting_;  // the lobby's settings button
    eng::Ref<RankingDlg> ranking_dlg_;
    eng::Ref<eng::GameObject> btn_ranking_;  // the lobby's ranking button
    eng::Ref<eng::GameObject> btn_pause_;    // the run's pause button

    BoatGearUI* gear() const { return gear_ui_.get(); }
    BoatSelectUI* boat_selector() const { return boat_selector_.get(); }
    UpgradeContentsUI* up_contents() const { return up_contents_.get(); }
    eng::Transform* ui_cam() const { return ui_camera_.get(); }
    ReviewDlg* review_dlg() const { return review_dlg_.get(); }
    eng::Text* balance_bonus_gold() const { return balance_bonus_gold_.get(); }
    ForceBoostUpgradeUI* force_upgrade_ui() const { return force_upgrade_ui_.get(); }
    // Whether a dialog, a payout or the more-games popup is up: what another dialog must wait for.
    bool is_dialog_up() const;
    void set_last_menu_ui(UIMenuSequence* menu) { last_menu_ui_ = eng::Ref<UIMenuSequence>(menu); }
    // A menu going away stops being the back-key target, if it was.
    static void forget_menu(const UIMenuSequence* menu) {
        if (inst_ && inst_->last_menu_ui_ == menu) inst_->last_menu_ui_.reset();
    }

    void on_loading_state();
    void on_ready_state();
    void on_start_state();
    void on_result_state(float total_dist);
    void on_clear_game_result();
    void on_boat_select_mode(bool bset);
    void on_btn_start_play();
    void show_jump_guide(bool show);
    void show_new_record(bool show);
    void show_offline_reward(int64_t gold);
    void show_force_upgrade();
    void update_top_ui_info();
    void on_setting_open(bool open);
    void on_back_press();

    static void describe(eng::FieldList<InGameUIMgr>& f);

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void on_application_focus(bool focused) override;

private:
    // Shifts the top and bottom groups clear of the screen's insets.
    void apply_safe_area();
    void wire_dialog_buttons();
};
