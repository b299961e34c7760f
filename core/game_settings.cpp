#include "core/game_settings.h"

#include "engine/platform/settings.h"

void GameSettings::declare_keys() {
    eng::Settings::declare({
        // game server and studio services
        "net_url",
        "config_host",
        "cs_mail",
        "store_package_id",
        "more_game_url",  // the more-games catalogue; empty: no popup, no traffic
        "net_timeout",    // s of game time one request may take; empty: 30
        // publisher SDK account
        "publisher_app_id",
        "publisher_app_key",
        "publisher_app_secret",
        "publisher_target_server",
        "publisher_log_level",
        "publisher_push_sender_id",
        "publisher_android_market",
        "publisher_screen_orientation",
        "publisher_csboard_orientation",
        // install tracking
        "appsflyer_dev_key",
        "ios_app_id",
        // ad SDK: account, placements, and the local SDK's fill rate, load time and ad length
        "ad_app_id",
        "ad_app_key",
        "ad_banner_id",
        "ad_splash_id",
        "ad_interstitial_id",
        "ad_reward_id",
        "ad_fill",
        "ad_load_seconds",
        "ad_seconds",
        // games service
        "leaderboard_id",
        "achievement_ids",
        // developer aids
        "bot_ads",
        "bot_shop",
        "cheat_panel",
        "sdk_login_fail",
    });
}
