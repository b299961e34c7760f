#include "core/game_settings.h"

#include "engine/platform/settings.h"
#include "services/net_request_queue.h"
#include "services/sdk/local_ad_sdk.h"
#include "services/sdk/publisher_settings.h"
#include "services/y_ads_manager.h"

void GameSettings::declare_keys() {
    eng::Settings::declare({
        // game server and studio services
        "net_url",
        "config_host",
        "cs_mail",
        "store_package_id",
        "more_game_url",  // the more-games catalogue; empty: no popup, no traffic
        // publisher SDK account
        "publisher_app_key",
        "publisher_app_secret",
        "publisher_push_sender_id",
        "publisher_android_market",
        "publisher_screen_orientation",
        "publisher_csboard_orientation",
        // install tracking
        "appsflyer_dev_key",
        "ios_app_id",
        // ad SDK: account and placements (the local SDK's numbers are declared below)
        "ad_app_id",
        "ad_app_key",
        "ad_banner_id",
        "ad_splash_id",
        "ad_interstitial_id",
        "ad_reward_id",
        // games service
        "leaderboard_id",
        "achievement_ids",
        // the language table shown, instead of the device's ("ja", "zh-TW")
        "language",
        // developer aids
        "bot_ads",
        "bot_shop",
        "cheat_panel",
        "sdk_login_fail",
    });
    // Numbers, each with the range its reader can work with.
    PublisherSettings::declare_numbers();
    ads::LocalAdSdk::declare_numbers();
    YAdsManager::declare_numbers();
    NetRequestQueue::declare_numbers();
}
