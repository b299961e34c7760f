// The boot scene's controller: the title fade, the wait for the service helper, the services'
// start-up, then the game scene loaded on top (the session unloads this scene). It also owns
// the policy-agreement panel (kept hidden: the lobby asks), the boot's own quit dialog on the
// back key, and the remote configuration download.
#pragma once

#include <string>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Toggle;
class Button;
}  // namespace eng
class QuitDlg;

class LogoMgr : public eng::ComponentOf<LogoMgr> {
public:
    static constexpr const char* SCENE_NAME = "logo_intro";
    static constexpr const char* GAME_SCENE = "in_game";
    static constexpr int FRAME_RATE = 50;      // frames per second
    static constexpr float FADE_TIME = 0.4f;   // seconds, title fade-in
    static constexpr double INTRO_WAIT = 1.0;  // seconds of game time
    static constexpr double LOAD_WAIT = 0.5;   // seconds of game time
    static constexpr const char* LIVE_CONFIG_PATH = "/Skiffrun/LIVE/config.json";
    static constexpr const char* DEV_CONFIG_PATH = "/Skiffrun/DEV/config.json";
    static constexpr const char* CONFIG_HOST_SETTING = "config_host";

    // Wired in the scene.
    eng::Ref<eng::Image> game_img_bg_;
    eng::Ref<eng::Image> game_img_;
    eng::Ref<eng::Image> game_title_;
    eng::Ref<eng::Text> copy_rights_;
    eng::Ref<eng::GameObject> pan_policy_;
    eng::Ref<eng::Toggle> tgl_agree1_;
    eng::Ref<eng::Toggle> tgl_agree2_;
    eng::Ref<eng::Button> btn_agree1_;
    eng::Ref<eng::Button> btn_agree2_;
    eng::Ref<QuitDlg> quit_dlg_;
    eng::Ref<eng::GameObject> loading_;

    void on_btn_agree_1();
    void on_btn_agree_2();
    void on_tgl_agree_changed();
    void on_btn_agree_item_click(int agree_type) { (void)agree_type; }

    // The configuration's address for a target-server setting: LIVE for production, DEV else;
    // empty without a host. A host without a scheme is reached over https.
    static std::string config_url(const std::string& host, int target_server);
    void download_config();
    // True once the game scene's load was called.
    bool game_load_started() const { return game_load_started_; }

    static void describe(eng::FieldList<LogoMgr>& f);

    void awake() override;
    void start() override;
    void update() override;
    void on_application_quit() override;

private:
    eng::Routine intro_routine();
    eng::Routine load_routine();
    void on_helper_started();
    void initialize_ads();
    void wire_widgets();

    bool game_load_started_ = false;
};
