// The ad-mediation SDK as the game sees it: initialise, then load, check and show splash,
// interstitial and rewarded-video ads by placement id, hearing back through listeners. Every
// listener call arrives on the main thread, from the frame loop, never from inside a call made
// to the SDK. LocalAdSdk is our own stand-in; a real SDK replaces it behind this interface.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace ads {

using Extras = std::map<std::string, std::string>;

struct AdError {
    int code = 0;
    std::string message;
};

// What the SDK tells about the ad an event is for; logged as JSON.
struct CallbackInfo {
    std::map<std::string, std::string> fields;
    nlohmann::ordered_json to_json() const;
};

class InitListener {
public:
    virtual ~InitListener() = default;
    virtual void initSuccess() = 0;
    virtual void initFail(const std::string& message) = 0;
};

class SplashListener {
public:
    virtual ~SplashListener() = default;
    virtual void onSplashAdLoad(const std::string& placementId, bool isTimeout) = 0;
    // Our own additions: the splash covers the screen between these two.
    virtual void onSplashAdShow(const std::string& placementId) = 0;
    virtual void onSplashAdClose(const std::string& placementId) = 0;
};

class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void onInterstitialAdLoad(const std::string& placementId) = 0;
    virtual void onInterstitialAdLoadFail(const std::string& placementId, const AdError& error) = 0;
    virtual void onInterstitialAdShow(const std::string& placementId) = 0;
    virtual void onInterstitialAdClick(const std::string& placementId) = 0;
    virtual void onInterstitialAdClose(const std::string& placementId) = 0;
    virtual void onInterstitialAdFailedToShow(const std::string& placementId,
                                              const AdError& error) = 0;
    virtual void onInterstitialAdStartPlayingVideo(const std::string& placementId) = 0;
    virtual void onInterstitialAdEndPlayingVideo(const std::string& placementId) = 0;
    virtual void onInterstitialAdFailedToPlayVideo(const std::string& placementId,
                                                   const AdError& error) = 0;
};

class RewardVideoListener {
public:
    virtual ~RewardVideoListener() = default;
    virtual void onAdLoad(const std::string& placementId) = 0;
    virtual void onAdLoadFail(const std::string& placementId, const AdError& error) = 0;
    virtual void onAdVideoStartEvent(const std::string& placementId, const CallbackInfo& info) = 0;
    virtual void onAdVideoEndEvent(const std::string& placementId, const CallbackInfo& info) = 0;
    virtual void onAdVideoFailEvent(const std::string& placementId, const AdError& error) = 0;
    virtual void onAdClick(const std::string& placementId, const CallbackInfo& info) = 0;
    virtual void onReward(const std::string& placementId, const CallbackInfo& info) = 0;
    virtual void onAdVideoClosedEvent(const std::string& placementId, const CallbackInfo& info) = 0;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual void setDebugLog(bool on) = 0;
    virtual void init(const std::string& appId, const std::string& appKey,
                      InitListener* listener) = 0;

    // Listeners are not owned; a null one stops the events of its kind.
    virtual void setSplashListener(SplashListener* listener) = 0;
    virtual void setInterstitialListener(InterstitialListener* listener) = 0;
    virtual void setRewardVideoListener(RewardVideoListener* listener) = 0;

    virtual bool isSplashReady(const std::string& placementId) = 0;
    virtual void showSplash(const std::string& placementId, const Extras& extras) = 0;
    virtual void loadSplash(const std::string& placementId, const Extras& extras,
                            int fetchTimeoutMs, const std::string& defaultAdSourceConfig) = 0;

    virtual bool isInterstitialReady(const std::string& placementId) = 0;
    virtual void showInterstitial(const std::string& placementId) = 0;
    virtual void loadInterstitial(const std::string& placementId, const Extras& extras) = 0;

    virtual bool isRewardVideoReady(const std::string& placementId) = 0;
    virtual void showRewardVideo(const std::string& placementId) = 0;
    virtual void loadRewardVideo(const std::string& placementId, const Extras& extras) = 0;
};

}  // namespace ads
