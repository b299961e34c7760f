// The helper's rewarded-ad facade (declared with the rest of HLY_Helper).
#include "engine/platform/log.h"
#include "services/hly_helper.h"

void HLY_Helper::ShowRewardedAds(const std::function<void(bool)>& callBack) {
    eng::Log::info("ShowRewardedAds");
    if (callBack) callBack(true);
}
