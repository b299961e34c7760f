// Our own ad SDK: house ads of the studio, loaded and shown by placement id. A load takes a set
// time of game time and fills with a set share (drawn from the game's seeded random numbers);
// a shown ad is a full-screen overlay that counts its length down in game time, then offers
// its close (a splash, or any ad with closes_by_itself, closes: headless runs have no one to
// press it). A rewarded video grants its reward only when its countdown has run out. Events are
// queued and delivered from the frame loop.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "services/sdk/ad_sdk.h"
#include "services/sdk/house_ad_overlay.h"

namespace ads {

class LocalAdSdk : public AdSdk {
public:
    struct Config {
        double fill = 1.0;          // share of loads that succeed, 0..1
        float load_seconds = 0.2f;  // game s a load takes; a splash is up before the lobby is used
        float ad_seconds = 5.0f;    // game s an ad runs before it can be closed
        bool closes_by_itself = false;
    };

    static constexpr float LOAD_TIME_OUT = 30.0f;      // game s; a longer load fails
    static constexpr float SPLASH_MAX_SECONDS = 5.0f;  // game s; an app-open ad is short
    static constexpr int ERROR_NO_FILL = 204;
    static constexpr int ERROR_TIME_OUT = 408;
    static constexpr int ERROR_NOT_READY = 1001;
    static constexpr int ERROR_BUSY = 1002;
    static constexpr int ERROR_NOT_INITIALISED = 1003;

    static constexpr const char* FILL_SETTING = "ad_fill";
    static constexpr const char* LOAD_SETTING = "ad_load_seconds";
    static constexpr const char* LENGTH_SETTING = "ad_seconds";
    static constexpr double MAX_SETTING_SECONDS = 3600.0;  // s; a setting beyond an hour is a typo
    // An ad of no length would never count down to its end: at least half a frame.
    static constexpr double MIN_AD_SECONDS = 0.01;  // s

    // The settings above with their ranges, for the start-up check.
    static void declare_numbers();
    // The settings above; a value that is not a number in range is warned about and left at
    // its default.
    static Config config_from_settings(bool closes_by_itself);

    explicit LocalAdSdk(Config config);
    LocalAdSdk(const LocalAdSdk&) = delete;
    LocalAdSdk& operator=(const LocalAdSdk&) = delete;
    ~LocalAdSdk() override;

    // One frame of game time: loads and the shown ad move on, then queued events go out.
    void tick(float dt);

    // The player's close control (the overlay's button calls it).
    void close_shown_ad();
    bool is_showing() const { return showing_ != nullptr; }

    void setDebugLog(bool on) override { debug_ = on; }
    void init(const std::string& appId, const std::string& appKey, InitListener* listener) override;
    void setSplashListener(SplashListener* listener) override { splash_ = listener; }
    void setInterstitialListener(InterstitialListener* listener) override {
        interstitial_ = listener;
    }
    void setRewardVideoListener(RewardVideoListener* listener) override { reward_ = listener; }

    bool isSplashReady(const std::string& placementId) override;
    void showSplash(const std::string& placementId, const Extras& extras) override;
    void loadSplash(const std::string& placementId, const Extras& extras, int fetchTimeoutMs,
                    const std::string& defaultAdSourceConfig) override;

    bool isInterstitialReady(const std::string& placementId) override;
    void showInterstitial(const std::string& placementId) override;
    void loadInterstitial(const std::string& placementId, const Extras& extras) override;

    bool isRewardVideoReady(const std::string& placementId) override;
    void showRewardVideo(const std::string& placementId) override;
    void loadRewardVideo(const std::string& placementId, const Extras& extras) override;

private:
    using eKind = HouseAdOverlay::eStyle;
    using Key = std::pair<eKind, std::string>;

    struct Slot {
        bool loading = false;
        bool ready = false;
        float left = 0.0f;       // game s until the load answers
        bool times_out = false;  // the answer is a time-out, not a fill
    };

    struct Showing {
        eKind kind;
        std::string placement;
        std::unique_ptr<HouseAdOverlay> overlay;
    };

    void load(eKind kind, const std::string& placement, float time_out);
    void finish_load(const Key& key, Slot& slot);
    bool take_ready(eKind kind, const std::string& placement);
    bool is_loaded(eKind kind, const std::string& placement) const;
    // Why a show cannot start now, or 0.
    int show_refusal(eKind kind, const std::string& placement);
    void start_showing(eKind kind, const std::string& placement);
    void on_countdown_end();
    bool draw_fill();
    CallbackInfo info_for(const std::string& placement) const;
    void post(std::function<void()> event);
    void debug(const std::string& line) const;

    Config config_;
    bool debug_ = false;
    bool initialised_ = false;
    int hook_ = 0;
    InitListener* init_listener_ = nullptr;
    SplashListener* splash_ = nullptr;
    InterstitialListener* interstitial_ = nullptr;
    RewardVideoListener* reward_ = nullptr;
    std::map<Key, Slot> slots_;
    std::unique_ptr<Showing> showing_;
    std::deque<std::function<void()>> events_;
};

}  // namespace ads
