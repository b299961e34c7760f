/*
 * Turns requests for ads into SDK calls, and the SDK's events into screen, audio and reward state.
 * A show method sets asked_ before calling the SDK; the start event copies that kind into showing_
 * and holds the audio, and a close or failure event clears both through on_ad_ended. Rewarded
 * requests carry a second record, reward_, which decides whether the success or the failure action
 * may still run. Init has to come first, since it reads the placement ids and registers this
 * object for the events. Outcomes are also passed to AdEvents under the ad's kind.
 */
#include "services/y_ads_manager.h"

#include <optional>
#include <utility>

#include "data/json_data_mgr.h"
#include "engine/audio/audio.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/time/time.h"
#include "services/ad_events.h"
#include "services/dialog_view.h"
#include "services/sdk/local_ad_sdk.h"

namespace {

constexpr const char* NOTICE_TITLE = "No video";

std::unique_ptr<ads::AdSdk>& sdk_slot() {
    static std::unique_ptr<ads::AdSdk> sdk;
    return sdk;
}

std::string failure_text(const std::string& placementId, const char* code_label,
                         const ads::AdError& error) {
    return placementId + code_label + std::to_string(error.code) + "--msg:" + error.message;
}

// The popup every rewarded request falls back on.
void show_notice() {
    if (DialogView* view = DialogView::Instance()) view->ShowDialog(NOTICE_TITLE);
}

}  // namespace

// Replacing the SDK destroys the old one, so pointers kept from sdk() end with it. Init registers
// the listeners just once, on the SDK in place at that moment, so install one before Init.
void YAdsManager::set_sdk(std::unique_ptr<ads::AdSdk> sdk) {
    sdk_slot() = std::move(sdk);
}

ads::AdSdk* YAdsManager::sdk() {
    return sdk_slot().get();
}

void YAdsManager::declare_numbers() {
    eng::Settings::declare_number(AD_INTERVAL_SETTING, AD_INTERVAL_RULE);
}

int32_t YAdsManager::interval_seconds() const {
    // A remote 0 is still a value, so it wins over ADTimeInterval; only an empty answer, or no
    // data manager, falls through.
    if (const JsonDataMgr* data = JsonDataMgr::inst_.get()) {
        if (const std::optional<int> remote =
                data->config_ad_interval(AD_INTERVAL_RULE.low, AD_INTERVAL_RULE.high)) {
            return *remote;
        }
    }
    return ADTimeInterval;
}

void YAdsManager::read_settings() {
    AppID = eng::Settings::get(APP_ID_SETTING);
    AppKey = eng::Settings::get(APP_KEY_SETTING);
    OpenSplashID = eng::Settings::get(SPLASH_ID_SETTING);
    InterstitialID = eng::Settings::get(INTERSTITIAL_ID_SETTING);
    RewardVideoID = eng::Settings::get(REWARD_ID_SETTING);
}

void YAdsManager::read_interval_setting() {
    if (const std::optional<double> n =
            eng::Settings::number(AD_INTERVAL_SETTING, AD_INTERVAL_RULE))
        ADTimeInterval = static_cast<int32_t>(*n);
}

void YAdsManager::Init() {
    if (initialised_) {
        eng::Log::warning("YAdsManager.Init called again; the SDK is initialised once");
        return;
    }
    initialised_ = true;
    read_settings();
    read_interval_setting();
    if (!sdk())
        set_sdk(std::make_unique<ads::LocalAdSdk>(ads::LocalAdSdk::config_from_settings(false)));
    ads::AdSdk* s = sdk();
    s->setDebugLog(isDebug);
    s->init(AppID, AppKey, this);
    // Each listener goes in before its load, so an answer given during the load call is not lost.
    // The splash listener is set in initSuccess instead.
    s->setInterstitialListener(this);
    LoadInterstitialAd();
    s->setRewardVideoListener(this);
    LoadRewardVideoAd();
}

// The listener must be in place before ShowSplashAD: when no splash is ready that call only starts
// a load, and onSplashAdLoad is what shows it.
void YAdsManager::initSuccess() {
    eng::Log::info("Developer callback SDK initSuccess");
    if (ads::AdSdk* s = sdk()) s->setSplashListener(this);
    ShowSplashAD();
}

void YAdsManager::initFail(const std::string& message) {
    eng::Log::warning("Developer callback SDK initFail:{0}", message);
}

// ---- splash ----

void YAdsManager::ShowSplashAD() {
    eng::Log::info("展示开屏");
    ads::AdSdk* s = sdk();
    if (!s) return;
    if (is_ad_showing()) {
        // The SDK refuses it without a word, which would leave the request standing.
        eng::Log::info("Splash not asked for: another ad is on screen");
        return;
    }
    if (s->isSplashReady(OpenSplashID)) {
        // Set before the call: on_ad_started turns away a show event whose kind was not asked for,
        // even one that arrives inside showSplash.
        asked_ = eShowing::kSplash;
        s->showSplash(OpenSplashID, {});
    } else {
        // asked_ stays untouched here, as nothing is to be shown yet; onSplashAdLoad comes back to
        // this method if the load is in time.
        s->loadSplash(OpenSplashID, {}, SPLASH_FETCH_TIME_OUT_MS, "");
    }
}

void YAdsManager::onSplashAdLoad(const std::string& placementId, bool isTimeout) {
    eng::Log::info("Developer callback onSplashAdLoad :{0} timeout:{1}", placementId, isTimeout);
    if (!isTimeout) ShowSplashAD();
}

void YAdsManager::onSplashAdShow(const std::string& placementId) {
    eng::Log::info("Developer callback onSplashAdShow :{0}", placementId);
    on_ad_started(eShowing::kSplash, "splash");
}

void YAdsManager::onSplashAdClose(const std::string& placementId) {
    eng::Log::info("Developer callback onSplashAdClose :{0}", placementId);
    on_ad_ended(eShowing::kSplash, "splash");
}

void YAdsManager::on_application_focus(bool focused) {
    if (!focused) return;
    if (splash_held_) {
        eng::Log::info("Splash on return skipped: a run is in progress");
        AdEvents::notify("splash", "skipped");
        return;
    }
    ShowSplashAD();
}

// ---- interstitial ----

void YAdsManager::update() {
    // The last step may land a little below zero, say 0.01 - 0.02 = -0.01, which
    // ShowInterstitialAd treats like 0.
    if (AdTimeCountDown > 0.0f) AdTimeCountDown -= eng::Time::delta_time();
}

void YAdsManager::ShowInterstitialAd() {
    if (is_ad_showing()) {
        // The SDK would refuse it, and a refusal is no attempt: the countdown stays as it is.
        eng::Log::info("ShowInterstitialAd refused: another ad is on screen");
        AdEvents::notify("interstitial", "busy");
        return;
    }
    // The countdown starts at 0, so the first request passes. With an interval of 40, a request 39
    // s of game time later is refused with 1 s left.
    if (AdTimeCountDown > 0.0f) {
        eng::Log::info("ShowInterstitialAd refused: {0:.1f} s of the countdown left",
                       AdTimeCountDown);
        AdEvents::notify("interstitial", "refused");
        return;
    }
    eng::Log::info("ShowInterstitialAd: attempt");
    AdEvents::notify("interstitial", "attempt");
    // Restarted on every attempt, shown or not.
    AdTimeCountDown = static_cast<float>(interval_seconds());
    ads::AdSdk* s = sdk();
    if (!s) return;
    if (s->isInterstitialReady(InterstitialID)) {
        asked_ = eShowing::kInterstitial;
        s->showInterstitial(InterstitialID);
    } else {
        LoadInterstitialAd();
    }
}

void YAdsManager::LoadInterstitialAd() {
    if (ads::AdSdk* s = sdk()) s->loadInterstitial(InterstitialID, {});
}

void YAdsManager::onInterstitialAdLoad(const std::string& placementId) {
    eng::Log::info("Developer callback onInterstitialAdLoad :{0}", placementId);
}

void YAdsManager::onInterstitialAdLoadFail(const std::string& placementId,
                                           const ads::AdError& error) {
    eng::Log::info("Developer callback onInterstitialAdLoadFail :{0}",
                   failure_text(placementId, "--code:", error));
}

void YAdsManager::onInterstitialAdShow(const std::string& placementId) {
    eng::Log::info("Developer callback onInterstitialAdShow :{0}", placementId);
    on_ad_started(eShowing::kInterstitial, "interstitial");
}

void YAdsManager::onInterstitialAdClick(const std::string& placementId) {
    eng::Log::info("Developer callback onInterstitialAdClick :{0}", placementId);
}

void YAdsManager::onInterstitialAdClose(const std::string& placementId) {
    eng::Log::info("Developer callback onInterstitialAdClose :{0}", placementId);
    on_ad_ended(eShowing::kInterstitial, "interstitial");
    LoadInterstitialAd();
}

// Ends the request even though nothing was shown; otherwise asked_ would keep is_ad_up() true. No
// "closed" is reported unless the ad had started.
void YAdsManager::onInterstitialAdFailedToShow(const std::string& placementId,
                                               const ads::AdError& error) {
    eng::Log::info("Developer callback onInterstitialAdFailedToShow :{0}",
                   failure_text(placementId, "--code:", error));
    on_ad_ended(eShowing::kInterstitial, "interstitial");
}

void YAdsManager::onInterstitialAdStartPlayingVideo(const std::string& placementId) {
    eng::Log::info("Developer callback onInterstitialAdStartPlayingVideo :{0}", placementId);
    on_ad_started(eShowing::kInterstitial, "interstitial");
}

// The video's end is not the ad's end: the audio stays held until a close or failure event.
void YAdsManager::onInterstitialAdEndPlayingVideo(const std::string& placementId) {
    eng::Log::info("Developer callback onInterstitialAdEndPlayingVideo :{0}", placementId);
}

void YAdsManager::onInterstitialAdFailedToPlayVideo(const std::string& placementId,
                                                    const ads::AdError& error) {
    eng::Log::info("Developer callback onInterstitialAdFailedToPlayVideo :{0}",
                   failure_text(placementId, "--erg.code:", error));
    on_ad_ended(eShowing::kInterstitial, "interstitial");
}

// ---- rewarded video ----

void YAdsManager::ShowRewardVideo(std::function<void()> success) {
    // A refused call returns before the actions are touched, so its `success` is dropped and no
    // notice is shown.
    if (asked_ == eShowing::kRewardVideo || showing_ == eShowing::kRewardVideo) {
        // Replacing the request now would drop the reward of the video on screen.
        eng::Log::warning("ShowRewardVideo refused: a rewarded video is already playing");
        return;
    }
    eng::Log::info("ShowRewardVideo");
    AdEvents::notify("reward", "request");
    rewardSuccessAction = std::move(success);
    rewardFailedAction = show_notice;
    // Clears the marks of the last request: a leftover `paid` would silence this one's notice, and
    // a leftover `failed` would block its reward.
    reward_ = RewardRequest{};
    ads::AdSdk* s = sdk();
    if (s && s->isRewardVideoReady(RewardVideoID)) {
        // Both marks precede the call, since onReward pays and the failure event notifies only for
        // a request sent to show, should either come during it.
        reward_.sent_to_show = true;
        asked_ = eShowing::kRewardVideo;
        s->showRewardVideo(RewardVideoID);
        return;
    }
    eng::Log::info("ShowRewardVideo: no video ready");
    AdEvents::notify("reward", "not_ready");
    // sent_to_show is still false here, so a stray reward event cannot pay this request; the load
    // serves a later one, and the notice answers this one.
    LoadRewardVideoAd();
    run_failed_action();
}

void YAdsManager::LoadRewardVideoAd() {
    if (ads::AdSdk* s = sdk()) s->loadRewardVideo(RewardVideoID, {});
}

void YAdsManager::run_failed_action() {
    // One notice per request, and none once the reward is paid.
    if (reward_.failed || reward_.paid) return;
    // Marked before the action runs, so a failure reported during it brings no second notice;
    // onReward also refuses to pay from here on.
    reward_.failed = true;
    if (rewardFailedAction) rewardFailedAction();
}

void YAdsManager::onAdLoad(const std::string& placementId) {
    eng::Log::info("Developer callback onAdLoad :{0}", placementId);
}

void YAdsManager::onAdLoadFail(const std::string& placementId, const ads::AdError& error) {
    eng::Log::info("Developer callback onAdLoadFail :{0}",
                   failure_text(placementId, "--code:", error));
}

void YAdsManager::onAdVideoStartEvent(const std::string& placementId,
                                      const ads::CallbackInfo& info) {
    (void)placementId;
    eng::Log::info("Developer onAdVideoStartEvent------->{0}", info.to_json().dump());
    on_ad_started(eShowing::kRewardVideo, "reward");
}

// Playing to the end pays nothing by itself: onReward pays, and onAdVideoClosedEvent gives the
// audio back.
void YAdsManager::onAdVideoEndEvent(const std::string& placementId, const ads::CallbackInfo& info) {
    (void)placementId;
    eng::Log::info("Developer onAdVideoEndEvent------->{0}", info.to_json().dump());
}

void YAdsManager::onAdVideoFailEvent(const std::string& placementId, const ads::AdError& error) {
    eng::Log::info("Developer onAdVideoClosedEvent------->{0}",
                   failure_text(placementId, "--code:", error));
    on_ad_ended(eShowing::kRewardVideo, "reward");
    AdEvents::notify("reward", "failed");
    if (!reward_.sent_to_show) {
        eng::Log::warning("Rewarded video failure with no video asked to play: no notice");
        return;
    }
    run_failed_action();
}

void YAdsManager::onAdClick(const std::string& placementId, const ads::CallbackInfo& info) {
    eng::Log::info("Developer callback onAdClick :{0} {1}", placementId, info.to_json().dump());
}

void YAdsManager::onReward(const std::string& placementId, const ads::CallbackInfo& info) {
    (void)placementId;
    eng::Log::info("Developer onReward------->{0}", info.to_json().dump());
    // Closing does not clear reward_, so a reward event that follows the close is still paid,
    // once.
    if (!reward_.sent_to_show) {
        eng::Log::warning("Reward for a rewarded video that was not asked to play: ignored");
        return;
    }
    if (reward_.paid) {
        eng::Log::warning("Second reward for one rewarded video: ignored");
        return;
    }
    if (reward_.failed) {
        eng::Log::warning("Reward for a rewarded video that already failed: ignored");
        return;
    }
    // Set before the action, so a repeated event during it pays nothing more and a later failure
    // brings no notice.
    reward_.paid = true;
    AdEvents::notify("reward", "granted");
    if (rewardSuccessAction) rewardSuccessAction();
    eng::Log::info("Developer onReward-------> reward paid");
}

void YAdsManager::onAdVideoClosedEvent(const std::string& placementId,
                                       const ads::CallbackInfo& info) {
    (void)placementId;
    eng::Log::info("Developer onAdVideoClosedEvent------->{0}", info.to_json().dump());
    // Neither action runs here: a video closed without a reward event ends with no payment and no
    // notice.
    on_ad_ended(eShowing::kRewardVideo, "reward");
    LoadRewardVideoAd();
}

// ---- what covers the screen ----

void YAdsManager::on_ad_started(eShowing kind, const char* event_kind) {
    if (showing_ == kind) return;  // shown and video-started both report one ad
    if (asked_ != kind) {
        // Closed before shown, or shown unasked: holding the audio now would never end.
        eng::Log::warning("{0} ad shown without a show request pending: audio left alone",
                          event_kind);
        return;
    }
    showing_ = kind;
    hold_audio(true);
    AdEvents::notify(event_kind, "shown");
}

// With a rewarded video on screen, a late interstitial failure matches neither field, so it is
// logged, showing_ stays kRewardVideo and the audio stays held.
void YAdsManager::on_ad_ended(eShowing kind, const char* event_kind) {
    if (showing_ == kind || asked_ == kind) {
        // Only this kind's state ends: a refused request must not take down the ad on screen.
        if (showing_ == kind) {
            AdEvents::notify(event_kind, "closed");
            showing_ = eShowing::kNone;
        }
        if (asked_ == kind) asked_ = eShowing::kNone;
    } else {
        eng::Log::warning("{0} ad closed while none was showing", event_kind);
    }
    if (showing_ == eShowing::kNone) hold_audio(false);
}

void YAdsManager::hold_audio(bool hold) {
    // The backend hears only of changes, so a repeated close cannot resume sound that something
    // else paused meanwhile.
    if (audio_held_ == hold) return;
    audio_held_ = hold;
    if (eng::AudioBackend* audio = eng::Audio::current()) audio->set_all_paused(hold);
}

void YAdsManager::on_destroy() {
    // An ad may still be up, and once this object is gone no event would reach it to release the
    // audio.
    hold_audio(false);
    // A duplicate that removes itself from a later scene also comes through here, and must not
    // unhook the live manager's listeners.
    if (instance == this) {
        if (ads::AdSdk* s = sdk()) {
            s->setSplashListener(nullptr);
            s->setInterstitialListener(nullptr);
            s->setRewardVideoListener(nullptr);
        }
    }
    // Last, because the base clears `instance`, which the test above relies on.
    YSingleton<YAdsManager>::on_destroy();
}
