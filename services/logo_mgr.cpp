/*
 * Runs the boot from the first picture to the game scene. start() prepares the records and begins
 * intro_routine(), which waits out the fades and then starts the helper; its callback,
 * on_helper_started(), sets up the services, asks for the remote configuration and begins
 * load_routine(). The configuration arrives by its own callback into the shared JsonDataMgr, and
 * loading does not wait for it. Meanwhile update() serves the back key, and the policy boxes pass
 * their changes to HLY_Policy.
 */
#include "services/logo_mgr.h"

#include <nlohmann/json.hpp>

#include "data/json_data_mgr.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "services/hly_helper.h"
#include "services/hly_policy.h"
#include "services/sdk/publisher_settings.h"
#include "ui/dialog_steps.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/quit_dlg.h"

namespace {

constexpr const char* APPSFLYER_KEY_SETTING = "appsflyer_dev_key";
constexpr const char* IOS_APP_ID_SETTING = "ios_app_id";
constexpr const char* ANDROID_PACKAGE_SETTING = "store_package_id";

// Only starts the fade and returns at once; a picture not wired in the scene is skipped.
void fade_in(eng::Image* image) {
    if (image) eng::do_fade(*image, 1.0f, LogoMgr::FADE_TIME);
}

}  // namespace

void LogoMgr::describe(eng::FieldList<LogoMgr>& f) {
    f.add("game_img_bg_", &LogoMgr::game_img_bg_)
        .add("game_img_", &LogoMgr::game_img_)
        .add("game_title_", &LogoMgr::game_title_)
        .add("copy_rights_", &LogoMgr::copy_rights_)
        .add("pan_policy_", &LogoMgr::pan_policy_)
        .add("tgl_agree1_", &LogoMgr::tgl_agree1_)
        .add("tgl_agree2_", &LogoMgr::tgl_agree2_)
        .add("btn_agree1_", &LogoMgr::btn_agree1_)
        .add("btn_agree2_", &LogoMgr::btn_agree2_)
        .add("quit_dlg_", &LogoMgr::quit_dlg_)
        .add("loading_", &LogoMgr::loading_);
}

void LogoMgr::awake() {
    eng::Application::set_multi_touch_enabled(false);
    eng::Time::set_target_frame_rate(FRAME_RATE);
    wire_widgets();
}

void LogoMgr::wire_widgets() {
    // Both boxes share one handler, since the agreement depends on the pair and not on which box
    // changed last.
    if (tgl_agree1_)
        tgl_agree1_->on_value_changed().add_listener([this](bool) { on_tgl_agree_changed(); });
    if (tgl_agree2_)
        tgl_agree2_->on_value_changed().add_listener([this](bool) { on_tgl_agree_changed(); });
    if (btn_agree1_) btn_agree1_->on_click().add_listener([this] { on_btn_agree_1(); });
    if (btn_agree2_) btn_agree2_->on_click().add_listener([this] { on_btn_agree_2(); });
}

void LogoMgr::start() {
    // Hidden only until intro_routine() shows it again for the fade.
    if (game_img_bg_) game_img_bg_->game_object()->set_active(false);
    if (pan_policy_) pan_policy_->set_active(false);
    if (loading_) loading_->set_active(false);
    JsonDataMgr::create_instance();
    // Read with the records, so a damaged store is reported and set aside at start.
    eng::PlayerPrefs::load();
    start_routine(intro_routine());
}

eng::Routine LogoMgr::intro_routine() {
    if (game_img_bg_) game_img_bg_->game_object()->set_active(true);
    // The fades are started together and run side by side; the single wait below covers them all.
    fade_in(game_img_bg_.get());
    fade_in(game_img_.get());
    fade_in(game_title_.get());
    if (copy_rights_) eng::do_fade(*copy_rights_, 1.0f, FADE_TIME);
    co_await eng::wait_seconds(INTRO_WAIT);
    if (loading_) loading_->set_active(true);
    // The helper may call back after this object is gone. The callback therefore holds a reference
    // it can test, not a bare this.
    const eng::Ref<LogoMgr> self(this);
    HLY_Helper::Instance()->InitHelper([self] {
        if (self) self->on_helper_started();
    });
}

// Continues the boot once the helper has started. The publisher SDK is initialised first, then the
// attribution and analytics calls, and loading begins last.
void LogoMgr::on_helper_started() {
    HLY_Helper* helper = HLY_Helper::Instance();
    helper->TWPlug_Init(true);
    HLY_Helper::AppsFlyer_SendInfo(eng::Settings::get(APPSFLYER_KEY_SETTING),
                                   eng::Settings::get(IOS_APP_ID_SETTING),
                                   eng::Settings::get(ANDROID_PACKAGE_SETTING));
    HLY_Helper::FA_Init();
    // Without a configuration host nothing is asked for; the game runs unconfigured.
    if (!eng::Settings::get(CONFIG_HOST_SETTING).empty()) download_config();
    // Started whether or not a configuration was asked for, so a slow or failed download does not
    // hold up the game. The scene may therefore come up before the configuration is there.
    start_routine(load_routine());
}

void LogoMgr::initialize_ads() {
    // The ad manager starts its own SDK when its popup host starts.
    eng::Log::info("Initalize Ads...");
}

// Both events are logged before the load, so they are sent even if the scene cannot be loaded.
eng::Routine LogoMgr::load_routine() {
    initialize_ads();
    co_await eng::wait_seconds(LOAD_WAIT);
    HLY_Helper::FA_LogEvent("App_Open");
    HLY_Helper::FA_LogEvent("Logo");
    // Set before the load and left set when it fails: it records that loading was begun, not that
    // it worked.
    game_load_started_ = true;
    // An additive load keeps the boot scene, and this object with it, which is why update() has to
    // check for the game's hub.
    if (!eng::SceneManager::load_scene_additive(GAME_SCENE)) {
        eng::Log::error("Boot: the game scene {0} could not be loaded", GAME_SCENE);
    }
}

// The back key toggles the quit dialog: one press opens it, the next closes it.
void LogoMgr::update() {
    if (!eng::Input::back_pressed() || !quit_dlg_) return;
    // Once the game scene is up its hub owns the back key.
    if (InGameUIMgr::inst_) return;
    if (DialogSteps::is_shown(*quit_dlg_)) {
        quit_dlg_->hide_dlg();
    } else {
        quit_dlg_->show_dlg();
    }
}

void LogoMgr::on_application_quit() {
    HLY_Helper::FA_LogEvent("QuitApp");
}

// ---- policy agreement ----
// The boot is too short to answer in: the panel stays hidden and the lobby's card asks instead.
// Its boxes still agree through the same step as the card's, so nothing is sent twice.

void LogoMgr::on_btn_agree_1() {
    // The button flips the box in either direction, but only while the box itself would take a
    // click.
    if (tgl_agree1_ && tgl_agree1_->can_click()) tgl_agree1_->set_is_on(!tgl_agree1_->is_on());
}

void LogoMgr::on_btn_agree_2() {
    if (tgl_agree2_ && tgl_agree2_->can_click()) tgl_agree2_->set_is_on(!tgl_agree2_->is_on());
}

void LogoMgr::on_tgl_agree_changed() {
    // The result is not needed: agree_once() ignores a pair that is incomplete or already locked,
    // so it can be called on every change.
    HLY_Policy::agree_once(tgl_agree1_.get(), tgl_agree2_.get());
}

// ---- remote configuration ----

std::string LogoMgr::config_url(const std::string& host, int target_server) {
    // An empty host gives an empty address, which download_config() takes as nothing to ask for.
    if (host.empty()) return {};
    // Only the production target reads the live path; every other value gets the development one.
    const char* path =
        target_server == PublisherSettings::TARGET_PRODUCTION ? LIVE_CONFIG_PATH : DEV_CONFIG_PATH;
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // rfind() with position 0 tests only the beginning of the text. A host without a scheme gets
    // https, while one that names http keeps it. All trailing slashes are gone by now, so the path
    // is joined to the bare host.
    const bool has_scheme = base.rfind("https://", 0) == 0 || base.rfind("http://", 0) == 0;
    return (has_scheme ? "" : "https://") + base + path;
}

void LogoMgr::download_config() {
    HLY_Helper* helper = HLY_Helper::Instance();
    const std::string url =
        config_url(eng::Settings::get(CONFIG_HOST_SETTING), helper->sdk().settings().target_server);
    if (url.empty()) return;
    // The handler captures nothing, so it can run after this object is gone.
    helper->NetRequestUrl(url, {}, [](bool success, const nlohmann::ordered_json& answer) {
        if (!success) {
            // The queue logged why and goes on with the other requests; the game keeps the
            // configuration it had.
            eng::Log::warning("Remote configuration not downloaded; the defaults stay");
            HLY_Helper::FA_LogEvent("Account_Permission", "Success", "False");
            return;
        }
        // The lines below use inst_ without a test, so the instance has to exist first.
        JsonDataMgr::create_instance();
        // The old configuration is replaced whatever the answer holds. An answer that is no usable
        // list leaves none, unlike a failed request, which returned above and kept the old one.
        JsonDataMgr::inst_->config_ = JsonDataMgr::remote_config_from(answer);
        if (JsonDataMgr::inst_->config_.is_object()) {
            eng::Log::info("Remote configuration applied: {0} keys",
                           JsonDataMgr::inst_->config_.size());
        } else {
            // The queue hands an answer that does not parse on as null.
            eng::Log::warning(
                "Remote configuration: {0}; cleared",
                answer.is_null() ? "the answer is not JSON" : "not a list led by an object");
        }
        // The event reports the download, so it says "True" for an answer that was cleared as
        // well.
        HLY_Helper::FA_LogEvent("Account_Permission", "Success", "True");
    });
}
