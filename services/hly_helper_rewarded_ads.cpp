// The helper's rewarded-ad and banner facade: requests go to the ad manager. No ad source is
// attached to the helper's own ad handlers in this game.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"
#include "engine/platform/log.h"
#include "engine/time/waits.h"
#include "services/hly_helper.h"
#include "services/y_ads_manager.h"

namespace {

constexpr const char* STARS = "**********************\n**********************\n";

// Pausing and releasing are a pair: RewardedAdOpening() holds the sound and RewardedDone() lets it
// go. Without an audio backend this does nothing.
void hold_game_audio(bool held) {
    if (eng::AudioBackend* backend = eng::Audio::current()) backend->set_all_paused(held);
}

}  // namespace

// The callback gets false only when there is no ad manager, and then before this method returns.
// Otherwise it is copied into the handler given to the manager and gets true when that handler
// runs.
void HLY_Helper::ShowRewardedAds(const std::function<void(bool)>& callBack) {
    eng::Log::info("ShowRewardedAds");
    YAdsManager* ads = YAdsManager::Instance();
    if (!ads) {
        if (callBack) callBack(false);
        return;
    }
    ads->ShowRewardVideo([callBack] {
        if (callBack) callBack(true);
    });
}

void HLY_Helper::ShowInterAds() {
    if (YAdsManager* ads = YAdsManager::Instance()) ads->ShowInterstitialAd();
}

void HLY_Helper::RewardBasedVideo_OnAdLoaded(const void* sender, const std::string& e) {
    (void)sender;
    eng::Log::info("{0} REWARDED LOADED! \n {1}", STARS, e);
    // A loaded ad ends the run of tries, so the count starts again from zero.
    RewardedRequestsTry = 0;
}

void HLY_Helper::RewardedAdOpening(const void* sender, const std::string& e) {
    (void)sender;
    (void)e;
    eng::Log::info("{0}Rewarded Ad Opening", STARS);
    hold_game_audio(true);
}

void HLY_Helper::RewardedAdClose(const void* sender, const std::string& e) {
    (void)sender;
    (void)e;
    eng::Log::info("{0}Rewarded Ad Close", STARS);
    // Closing does not release the sound or report the result itself; the routine does both after
    // its wait.
    start_routine(RewardedDone());
}

// The sound returns before the listener is told, so whatever it plays is not held. The flag is
// read first and reset last, so one ad's result does not carry over to the next.
eng::Routine HLY_Helper::RewardedDone() {
    co_await eng::wait_seconds(REWARDED_DONE_WAIT);
    hold_game_audio(false);
    if (RewardAdsCompleted) RewardAdsCompleted(isVideoShowComplete);
    isVideoShowComplete = false;
}

void HLY_Helper::Init_AdMobInterstitialAds(const std::string& aos, const std::string& ios) {
    InterAdUnitId_AOS = aos;
    InterAdUnitId_IOS = ios;
}

void HLY_Helper::BannerView_OnAdLoaded(const void* sender, const std::string& e) {
    (void)sender;
    (void)e;
    isBannerLoaded = true;
    eng::Log::info("BannerView AdLoaded");
}

void HLY_Helper::Add_AdsTestDeviceIDs(const std::string& deviceID) {
    // An empty id or one already in the list is ignored, so repeated calls with the same id leave
    // a single entry.
    if (deviceID.empty()) return;
    if (std::find(AdsTestDeviceIDs.begin(), AdsTestDeviceIDs.end(), deviceID) !=
        AdsTestDeviceIDs.end())
        return;
    AdsTestDeviceIDs.push_back(deviceID);
}

// Appends the list as given, in its order, without the checks of the single-id overload.
void HLY_Helper::Add_AdsTestDeviceIDs(const std::vector<std::string>& deviceIDs) {
    AdsTestDeviceIDs.insert(AdsTestDeviceIDs.end(), deviceIDs.begin(), deviceIDs.end());
}
