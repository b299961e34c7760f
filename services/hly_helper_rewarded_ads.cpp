// The helper's ad facade (declared with the rest of HLY_Helper): it hands requests to the ad
// manager.
#include "engine/platform/log.h"
#include "services/hly_helper.h"
#include "services/y_ads_manager.h"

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
