// The game's one front to the ad SDK: it initialises the SDK, shows a splash ad at start and on
// every return to the foreground, shows interstitials at most once per ADTimeInterval seconds of
// game time, and shows rewarded videos with a success and a failure action. It keeps one
// interstitial and one rewarded video loaded by loading the next after each close. While an ad
// covers the screen the game's audio is held.
//
// SDK events may come in any order; each is logged, and none pays a reward twice, runs an action
// for a video that was never shown, or leaves the audio held.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/settings.h"
#include "services/sdk/ad_sdk.h"
#include "services/y_singleton.h"

class YAdsManager : public YSingleton<YAdsManager>,
                    public ads::InitListener,
                    public ads::SplashListener,
                    public ads::InterstitialListener,
                    public ads::RewardVideoListener {
public:
    static constexpr const char* OBJECT_NAME = "YAdsManager";
    static constexpr int32_t DEFAULT_AD_TIME_INTERVAL = 40;  // game s between interstitials
    // The interval as a setting and as a key of the remote configuration, which wins: a studio
    // sets its pace without a new build. Whole game seconds; 0 lets every request through.
    static constexpr const char* AD_INTERVAL_SETTING = "ad_interval";
    static constexpr eng::Settings::NumberRule AD_INTERVAL_RULE{0, 3600, true};
    static constexpr int SPLASH_FETCH_TIME_OUT_MS = 5000;

    // Settings naming the account and the placements.
    static constexpr const char* APP_ID_SETTING = "ad_app_id";
    static constexpr const char* APP_KEY_SETTING = "ad_app_key";
    static constexpr const char* SPLASH_ID_SETTING = "ad_splash_id";
    static constexpr const char* INTERSTITIAL_ID_SETTING = "ad_interstitial_id";
    static constexpr const char* REWARD_ID_SETTING = "ad_reward_id";

    static inline std::string AppID;
    static inline std::string AppKey;
    static inline std::string OpenSplashID;
    static inline std::string InterstitialID;
    static inline std::string RewardVideoID;

    static inline std::function<void()> rewardSuccessAction;
    static inline std::function<void()> rewardFailedAction;

    bool isDebug = false;
    int32_t ADTimeInterval = DEFAULT_AD_TIME_INTERVAL;
    float AdTimeCountDown = 0.0f;  // game s before the next interstitial may be attempted

    // The SDK every manager talks to; the app installs ours at start. Without one, Init makes
    // the local SDK from the settings.
    static void set_sdk(std::unique_ptr<ads::AdSdk> sdk);
    static ads::AdSdk* sdk();

    static void declare_numbers();
    // The interval the next attempt starts: the remote configuration's, else ADTimeInterval.
    int32_t interval_seconds() const;

    void Init();
    void ShowInterstitialAd();
    void ShowRewardVideo(std::function<void()> success);
    static void LoadInterstitialAd();
    void LoadRewardVideoAd();
    void ShowSplashAD();

    // Whether an ad is on screen now, as the SDK's events told.
    bool is_ad_showing() const { return showing_ != eShowing::kNone; }
    // On screen, or asked for and not yet answered: what a show of the game's own waits for.
    bool is_ad_up() const { return is_ad_showing() || asked_ != eShowing::kNone; }
    // The same for the live manager; false when there is none (never makes one).
    static bool any_ad_up() { return instance && instance->is_ad_up(); }
    // While held, a return to the foreground shows no splash: the session holds it during a
    // run, which an ad covering the screen would lose.
    void hold_splash(bool held) { splash_held_ = held; }

    void update() override;
    void on_application_focus(bool focused) override;
    void on_destroy() override;

    // ads::InitListener
    void initSuccess() override;
    void initFail(const std::string& message) override;
    // ads::SplashListener
    void onSplashAdLoad(const std::string& placementId, bool isTimeout) override;
    void onSplashAdShow(const std::string& placementId) override;
    void onSplashAdClose(const std::string& placementId) override;
    // ads::InterstitialListener
    void onInterstitialAdLoad(const std::string& placementId) override;
    void onInterstitialAdLoadFail(const std::string& placementId,
                                  const ads::AdError& error) override;
    void onInterstitialAdShow(const std::string& placementId) override;
    void onInterstitialAdClick(const std::string& placementId) override;
    void onInterstitialAdClose(const std::string& placementId) override;
    void onInterstitialAdFailedToShow(const std::string& placementId,
                                      const ads::AdError& error) override;
    void onInterstitialAdStartPlayingVideo(const std::string& placementId) override;
    void onInterstitialAdEndPlayingVideo(const std::string& placementId) override;
    void onInterstitialAdFailedToPlayVideo(const std::string& placementId,
                                           const ads::AdError& error) override;
    // ads::RewardVideoListener
    void onAdLoad(const std::string& placementId) override;
    void onAdLoadFail(const std::string& placementId, const ads::AdError& error) override;
    void onAdVideoStartEvent(const std::string& placementId,
                             const ads::CallbackInfo& info) override;
    void onAdVideoEndEvent(const std::string& placementId, const ads::CallbackInfo& info) override;
    void onAdVideoFailEvent(const std::string& placementId, const ads::AdError& error) override;
    void onAdClick(const std::string& placementId, const ads::CallbackInfo& info) override;
    void onReward(const std::string& placementId, const ads::CallbackInfo& info) override;
    void onAdVideoClosedEvent(const std::string& placementId,
                              const ads::CallbackInfo& info) override;

private:
    enum class eShowing { kNone, kSplash, kInterstitial, kRewardVideo };

    // What the current rewarded request has done; a new request starts afresh.
    struct RewardRequest {
        bool sent_to_show = false;  // a video was asked to play for it
        bool paid = false;
        bool failed = false;
    };

    static void read_settings();
    void read_interval_setting();
    void on_ad_started(eShowing kind, const char* event_kind);
    void on_ad_ended(eShowing kind, const char* event_kind);
    void hold_audio(bool hold);
    void run_failed_action();

    bool initialised_ = false;
    eShowing asked_ = eShowing::kNone;    // the ad this manager last asked the SDK to show
    eShowing showing_ = eShowing::kNone;  // the ad on screen, by the SDK's events
    bool audio_held_ = false;
    bool splash_held_ = false;
    RewardRequest reward_;
};
