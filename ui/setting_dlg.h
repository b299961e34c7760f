// The settings dialog: sound and vibration switches, the version line, rate-us and the games
// service's achievements and leaderboards.
#pragma once

#include "engine/resources/field_list.h"
#include "engine/scene/ref.h"
#include "ui/ui_menu_sequence.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

class SettingDlg : public UIMenuSequenceOf<SettingDlg> {
public:
    static constexpr const char* VERSION_PREFIX = "VER : ";

    // Wired in the scene. Each switch is a pair of markers; the shown one is a button that
    // flips the switch.
    eng::Ref<eng::GameObject> sound_opt_on_;
    eng::Ref<eng::GameObject> sound_opt_off_;
    eng::Ref<eng::GameObject> vive_opt_on_;
    eng::Ref<eng::GameObject> vive_opt_off_;
    eng::Ref<eng::GameObject> ios_group_;      // shown only on iOS
    eng::Ref<eng::GameObject> android_group_;  // shown everywhere else
    eng::Ref<eng::Text> txt_ver_;
    eng::Ref<eng::Button> btn_close_;
    eng::Ref<eng::Button> btn_review_;
    eng::Ref<eng::Button> btn_achievements_;
    eng::Ref<eng::Button> btn_leader_boards_;
    eng::Ref<eng::Button> btn_game_center_;  // the iOS group's one entry: every board

    void show_dlg();
    void hide_dlg();
    void on_btn_sound_opt(bool on);
    void on_btn_vive_opt(bool on);
    void on_btn_review();
    void on_btn_achievements();
    void on_btn_leader_boards();
    bool close_by_back_press() override;

    static void describe(eng::FieldList<SettingDlg>& f);

    void awake() override;
    void on_destroy() override;

private:
    void wire_buttons();
    void show_switches();
    // Signs in first when the games service is not signed in; the view opens only if the
    // login succeeds while this dialog is still shown.
    void open_games_service_view(void (*show)());

    bool wired_ = false;
};
