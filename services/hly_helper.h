// The game's single service object: it fronts the publisher SDK (initialisation, logins,
// policy, local push, its events), holds the player's publisher identity, offers the
// customer-service mail and the file helpers, and is the facade for analytics (events reach an
// optional listener: the event log of headless runs and tests), the platform games service and
// rewarded ads. It lives on its own object that survives scene loads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "services/loaded_sprite_info.h"
#include "services/more_game_data.h"
#include "services/sdk/publisher_sdk.h"

namespace eng {
struct Sprite;
class Image;
class LayoutElement;
class Transform;
}  // namespace eng

class NetRequestQueue;
class UIMenuSequence;

class HLY_Helper : public eng::ComponentOf<HLY_Helper> {
public:
    static constexpr const char* OBJECT_NAME = "HLY_Helper";
    static constexpr const char* POLICY_KEY = "HLYPOLICY";
    static constexpr const char* CS_MAIL_SETTING = "cs_mail";
    static constexpr const char* TOKEN_MARK = "<token>";  // stands for the token in log lines
    static constexpr double NICKNAME_WAIT = 10.0;         // seconds of game time
    static constexpr double PICTURE_WAIT = 30.0;          // seconds of game time
    static constexpr double REWARDED_DONE_WAIT = 1.0;     // seconds of game time

    using EventParams = std::vector<std::pair<std::string, std::string>>;
    using EventListener = std::function<void(const std::string& name, const EventParams& params)>;

    using NetForm = std::vector<std::pair<std::string, std::string>>;  // URL-encoded form fields
    using NetCallback = std::function<void(bool success, const nlohmann::ordered_json& answer)>;

    static inline HLY_Helper* _instance = nullptr;

    // Publisher identity; empty member id: not logged in. Held in memory only, never saved.
    std::string TW_AC_Token;
    std::string TW_GuestID;
    std::string TW_UserNickName;
    std::string TW_Locale = "GO";

    std::function<void()> Callback_InitResult;
    bool isStart = false;
    bool isLoginGPGS_AGC = false;  // nothing in the game signs the games service in

    std::function<void(bool)> RewardAdsCompleted;
    bool isVideoShowComplete = false;
    int RewardedRequestsTry = 0;
    bool isBannerLoaded = false;
    std::string VideoAdUnitId_AOS, VideoAdUnitId_IOS;
    std::string InterAdUnitId_AOS, InterAdUnitId_IOS;
    std::string bannerAdUnitId_AOS, bannerAdUnitId_IOS;
    std::vector<std::string> AdsTestDeviceIDs;

    // The live helper; the first use makes its object.
    static HLY_Helper* Instance();
    // Runs the callback once the helper has started: at once if it has, else on its first frame
    // (a later call before then replaces an earlier callback).
    void InitHelper(std::function<void()> callback);

    // ---- publisher SDK front ----
    void TWPlug_Init(bool useGamePlayIdLogin);
    void TWPlug_LoginGuest(const std::function<void(bool)>& callBack);
    // The provider's tokens are not passed on: the SDK links the account by its serial.
    void TWPlugin_LoginFB(const std::string& serial, const std::string& accTK,
                          const std::string& accTKsec);
    // The login the game's screens use; calls back true whatever the outcome: callers read
    // TW_GuestID afterwards.
    void TWPlugin_LoginGameCenter(const std::function<void(bool)>& callBack);
    void TWPlugin_SyncLoginGamePlayIdGuest(const std::function<void(bool)>& callBack);
    void TWPlugin_AgreePolicy();
    static bool IsAgree_PolicyHLY();
    void SetLocalPush_Allow(bool isAllow);
    void SetLocalPush(int64_t afterMilliSec, const std::string& title, const std::string& msg,
                      int alarmId);
    void CancelLocalPush(int alarmId);
    void OnViewClose(const std::string& msg);
    void OnViewError(const std::string& msg);
    void OnReceiveNotification(const std::string& msg);
    void OnProfileChange(const std::string& msg);

    // The SDK behind the front: our local one unless a test put another in.
    PublisherSdk& sdk();
    void set_sdk(std::shared_ptr<PublisherSdk> sdk) { sdk_ = std::move(sdk); }
    // The answer text with any access token replaced by TOKEN_MARK, fit for a log line.
    static std::string mask_token(const std::string& answer);
    // What a login answer names, read without touching the helper (the fuzz target's entry).
    struct LoginIdentity {
        std::string token;
        std::string id;
        std::string nickname;
        std::string nation;  // empty unless asked for
    };
    // Nothing, with *error set, for an answer without the token, a non-empty member id, the
    // nickname or (when asked for) the nation.
    static std::optional<LoginIdentity> identity_from(const nlohmann::ordered_json& answer,
                                                      bool with_nation, std::string* error);

    // ---- services ----
    // Opens a mailto link to the cs_mail setting, with the device facts in the body.
    void HLY_MailCS(const std::string& gameTitle, const std::string& uid,
                    const std::string& appVer);
    static std::string EscapeURL(const std::string& url);
    // Files in the persistent data folder; names must be plain file names (no folders), so
    // no caller can reach outside it.
    static bool ExistBinaryFile(const std::string& filePath);
    static bool SaveBinaryFile(const std::string& dataObj, const std::string& filePath);
    // Nothing when the file is missing; a damaged or unreadable file is logged and reads as
    // nothing.
    static std::optional<std::string> LoadBinaryData(const std::string& path);
    // The same for a file that may be larger than a save file.
    static std::optional<std::string> LoadBinaryData(const std::string& path, size_t max_bytes);
    static void DeleteBinaryFile(const std::string& path);
    static bool SaveFilePersistentDataPath(const std::string& fileBytes,
                                           const std::string& fileName);
    static void DeletePersistentDataPathFile(const std::string& fileName);

    // ---- analytics facade: the sink writes nothing itself; values reach the listener as text
    static void FA_Init() {}
    static void InitializeFirebase() {}
    static void FA_SetUserId(const std::string& uid) { (void)uid; }
    static void FA_SetUserProperty(const std::string& property, const std::string& value) {
        (void)property;
        (void)value;
    }
    static void AppsFlyer_SendInfo(const std::string& devKey, const std::string& iosAppID,
                                   const std::string& aosPakageName);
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
    // One listener at a time; an empty function removes it.
    static void set_event_listener(EventListener listener);

    // ---- rewarded-ad and banner facade: requests go to the ad manager, which shows the real
    // ads; ShowRewardedAds' callBack(true) runs once a video is watched, never when none can be
    // shown.
    static bool isVideoAdsAble() { return true; }
    static void ShowRewardedAds(const std::function<void(bool)>& callBack);
    void RequestRewarded() { isVideoShowComplete = false; }
    void RewardBasedVideo_OnAdLoaded(const void* sender, const std::string& e);
    void RewardedAdOpening(const void* sender, const std::string& e);
    void RewardedAdClose(const void* sender, const std::string& e);
    void Init_AdMobRewardAds(const std::string& aos, const std::string& ios) {
        (void)aos;
        (void)ios;
    }
    void Init_AdMobInterstitialAds(const std::string& aos, const std::string& ios);
    void InterAdNew() {}
    void Interstitial_OnAdClosed(const void* sender, const std::string& e) {
        (void)sender;
        (void)e;
    }
    void BannerView_OnAdLoaded(const void* sender, const std::string& e);
    void Add_AdsTestDeviceIDs(const std::string& deviceID);
    void Add_AdsTestDeviceIDs(const std::vector<std::string>& deviceIDs);
    bool isViewInterAdsAble() const { return true; }
    // The ad manager's throttled interstitial.
    void ShowInterAds();
    void SetVisibleBannerAds(bool visible) { (void)visible; }

    // ---- games-service facade ----
    void GPGS_AGC_UserAuth(bool result);
    // The signed-in player's name, or "" (at once off a signed-in phone, else after 10 s).
    void GPGS_AGC_GetUserNickName(const std::function<void(const std::string&)>& callBack);
    // The player's picture, or nullptr (at once off a signed-in phone, else after 30 s).
    void GPGS_AGC_GetUserPic(const std::function<void(const eng::Sprite*)>& callBack);
    // Unlocks nothing; true only on a signed-in phone.
    bool GPGS_AGC_UnlockAchievement(const std::string& achievId, float per);
    void GPGS_AGC_SendLeaderboardScore(int64_t score, const std::string& boardId) {
        (void)score;
        (void)boardId;
    }
    void GPGS_AddAchievement(const std::string& achievId, int increase) {
        (void)achievId;
        (void)increase;
    }
    // The platform's own views; only a signed-in games service opens them. An empty board id
    // shows every board.
    void GPGS_AGC_ShowAchievementUI();
    void GPGS_AGC_ShowLeaderboardUI(const std::string& boardId);
    void GPGS_SignOut() {}

    // ---- more games: a cross-promotion popup fed by a catalogue (hly_helper_more_game.cpp)
    static constexpr const char* MORE_GAME_URL_SETTING = "more_game_url";
    static constexpr double MORE_GAME_IMAGE_WAIT = 30.0;  // seconds of game time per picture
    static constexpr size_t MORE_GAME_CACHE_BYTES = 6 * 1024 * 1024;  // one cached picture file

    float width_moreGame = 680.0f;  // reference units
    std::vector<MoreGameData> List_MoreGame;
    std::vector<LoadedSpriteInfo> List_ImageMoreGame;
    eng::Ref<eng::Image> img_popupMoreGame;
    eng::Ref<eng::LayoutElement> Layout_imgMoreGame;
    eng::Ref<eng::Transform> Trans_PopupMoreGame;  // empty: no popup, nothing is shown
    int nowIndex_showMoreGame = -1;
    float delay_retryMoreGameRequest = 5.0f;  // seconds of game time
    int MaxCount_RetryMoreGameRequest = 10;
    int Cnt_RetryMoreGameRequest = 0;

    // The width stays 680: the popup is laid out for it.
    void Init_MoreGame(float moreGameImage_Width) { (void)moreGameImage_Width; }
    // Builds the popup and asks for the catalogue at the more_game_url setting; nothing (and
    // no traffic) when the setting is empty.
    void Request_MoreGameList();
    // Queues the catalogue request again, behind what the other callers queued meanwhile.
    void Retry_MoreGameRequest();
    eng::Routine LoadImage_MoreGame();
    bool isLoadedMoreGame() const;
    bool isShowMoreGame() const;
    void ShowPopup_MoreGame();
    void ClickOpen_MoreGame();
    void Close_MoreGame();
    // The popup as the back key's target while it shows; nullptr otherwise.
    UIMenuSequence* more_game_menu() const;

    // Every HTTP exchange goes through the helper's request queue (net_request_queue.h): an
    // absent form is a plain GET; an empty URL (no game server set) is dropped silently.
    void NetRequestUrl(const std::string& url, const std::optional<NetForm>& sendData,
                       NetCallback callBack);
    // True while a request is on its way.
    bool NetRequestBusy();
    // Made on first use, so a copied helper gets a queue of its own.
    NetRequestQueue& net_queue();

    void awake() override;
    void start() override;
    void on_destroy() override;

private:
    static EventListener& listener();
    static void emit(const std::string& eventName, EventParams params);

    std::shared_ptr<NetRequestQueue> net_queue_;
    // The shared success step of the logins; false (identity untouched) for an answer without
    // the token, member id or nickname.
    bool store_identity(const std::string& answer, bool with_nation);
    void clear_identity();
    void log_answer(const char* prefix, const std::string& answer);
    void login_failed(const std::string& answer);
    bool on_signed_in_phone() const;
    eng::Routine RewardedDone();
    eng::Routine nickname_routine(std::function<void(const std::string&)> callBack);
    eng::Routine picture_routine(std::function<void(const eng::Sprite*)> callBack);
    void on_more_game_list(bool success, const nlohmann::ordered_json& answer);
    void send_more_game_request();
    eng::Routine retry_more_game_request();
    // The cached picture of an entry when its stored date matches; nothing otherwise.
    std::shared_ptr<const eng::SpriteImage> cached_more_game_image(const MoreGameData& entry);
    eng::Routine download_more_game_image(size_t index,
                                          std::shared_ptr<const eng::SpriteImage>* out);
    void cache_more_game_image(const MoreGameData& entry, const eng::SpriteImage& image);
    // Deletes the cached pictures (file and date) of apps the catalogue no longer lists.
    void prune_more_game_cache();

    std::shared_ptr<PublisherSdk> sdk_;  // shared by a copy of the helper
};
