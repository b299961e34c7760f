// The game's single service object in front of the publisher SDK and outside services: the
// analytics sink (events go nowhere except to an optional listener, the event log of headless
// runs and tests), the publisher identity, and the games-service, ad and request facades the
// session calls, in their local forms.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component_of.h"

class HLY_Helper : public eng::ComponentOf<HLY_Helper> {
public:
    static constexpr const char* OBJECT_NAME = "HLY_Helper";

    using EventParams = std::vector<std::pair<std::string, std::string>>;
    using EventListener = std::function<void(const std::string& name, const EventParams& params)>;

    using NetForm = std::vector<std::pair<std::string, std::string>>;  // URL-encoded form fields
    using NetCallback = std::function<void(bool success, const nlohmann::ordered_json& answer)>;

    static inline HLY_Helper* _instance = nullptr;

    // Publisher identity; empty member id: not logged in. Held in memory only.
    std::string TW_AC_Token;
    std::string TW_GuestID;
    std::string TW_UserNickName;
    std::string TW_Locale = "GO";
    bool isLoginGPGS_AGC = false;  // games service signed in; nothing signs it in yet
    bool isBannerLoaded = false;

    // The live helper; the first use makes its object, which survives scene loads.
    static HLY_Helper* Instance();

    // Analytics: the sink writes nothing itself; values reach the listener as text.
    static void FA_LogEvent(const std::string& eventName);
    // An event with several parameters, in order.
    static void FA_LogEvent(const std::string& eventName, EventParams params);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            const std::string& paramValue);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            const char* paramValue);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            int32_t paramValue);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            int64_t paramValue);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            float paramValue);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            double paramValue);

    // Rewarded-ad facade: every request is let through to the ad manager, which shows the
    // video; callBack(true) runs once it is watched (never when no video can be shown).
    static bool isVideoAdsAble() { return true; }
    static void ShowRewardedAds(const std::function<void(bool)>& callBack);

    // Games-service facade: no player name off a signed-in phone, so the answer is "" at once.
    void GPGS_AGC_GetUserNickName(const std::function<void(const std::string&)>& callBack);
    // Unlocks nothing; true only on a signed-in phone.
    bool GPGS_AGC_UnlockAchievement(const std::string& achievId, float per);
    // Login to the platform games service; no such service here, so it answers false at once.
    void TWPlugin_LoginGameCenter(const std::function<void(bool)>& callBack);
    // The platform's own views; only a signed-in games service opens them. An empty board id
    // shows every board.
    void GPGS_AGC_ShowAchievementUI();
    void GPGS_AGC_ShowLeaderboardUI(const std::string& boardId);

    // Ad facade: every request is let through; the ad manager shows the real ads.
    bool isViewInterAdsAble() const { return true; }
    // The ad manager's throttled interstitial.
    void ShowInterAds();
    void SetVisibleBannerAds(bool visible) { (void)visible; }
    // The more-games catalogue; none is loaded until its popup exists.
    bool isLoadedMoreGame() const { return false; }
    void ShowPopup_MoreGame() {}

    // Game-server requests. With no game-server URL (the default) nothing is sent and the
    // callback is not called; the request queue that sends to a configured server is not built
    // yet, so such a request fails at once.
    void NetRequestUrl(const std::string& url, const NetForm& sendData, NetCallback callBack);
    // false: drops the queue.
    void NetRequestRetry(bool allow);

    // One listener at a time; an empty function removes it.
    static void set_event_listener(EventListener listener);

    void awake() override;
    void on_destroy() override;

private:
    static EventListener& listener();
    static void emit(const std::string& eventName, EventParams params);
};
