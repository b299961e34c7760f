/*
 * Gathers the publisher settings by key into one value. Each numeric key is paired with one range
 * rule, which declare_numbers hands to the start-up check and from_settings applies again on
 * reading, so both judge a number alike. Texts are taken as they stand, with no check here.
 */
#include "services/sdk/publisher_settings.h"

#include <limits>

#include "engine/platform/settings.h"

namespace {

constexpr const char* APP_ID = "publisher_app_id";
constexpr const char* APP_KEY = "publisher_app_key";
constexpr const char* APP_SECRET = "publisher_app_secret";
constexpr const char* TARGET_SERVER = "publisher_target_server";
constexpr const char* LOG_LEVEL = "publisher_log_level";
constexpr const char* PUSH_SENDER_ID = "publisher_push_sender_id";
constexpr const char* MARKET = "publisher_android_market";
constexpr const char* SCREEN_ORIENTATION = "publisher_screen_orientation";
constexpr const char* CSBOARD_ORIENTATION = "publisher_csboard_orientation";
constexpr const char* LOGIN_FAIL = "sdk_login_fail";

// The upper bound is the largest int, so the narrowing cast in read_int cannot overflow.
constexpr eng::Settings::NumberRule APP_ID_RULE{0, std::numeric_limits<int>::max(), true};
constexpr eng::Settings::NumberRule TARGET_RULE{PublisherSettings::TARGET_DEVELOPMENT,
                                                PublisherSettings::TARGET_PRODUCTION, true};
constexpr eng::Settings::NumberRule LOG_RULE{PublisherSettings::LOG_DEBUG,
                                             PublisherSettings::LOG_ERROR, true};

// Writes `out` only when a number was read; otherwise the field keeps the default
// PublisherSettings gives it, such as 0 for app_id.
void read_int(const char* key, const eng::Settings::NumberRule& rule, int& out) {
    if (const auto value = eng::Settings::number(key, rule)) out = static_cast<int>(*value);
}

}  // namespace

void PublisherSettings::declare_numbers() {
    eng::Settings::declare_number(APP_ID, APP_ID_RULE);
    eng::Settings::declare_number(TARGET_SERVER, TARGET_RULE);
    eng::Settings::declare_number(LOG_LEVEL, LOG_RULE);
}

PublisherSettings PublisherSettings::from_settings() {
    PublisherSettings s;
    read_int(APP_ID, APP_ID_RULE, s.app_id);
    read_int(TARGET_SERVER, TARGET_RULE, s.target_server);
    read_int(LOG_LEVEL, LOG_RULE, s.log_level);
    s.app_key = eng::Settings::get(APP_KEY);
    s.app_secret = eng::Settings::get(APP_SECRET);
    s.push_sender_id = eng::Settings::get(PUSH_SENDER_ID);
    s.android_market = eng::Settings::get(MARKET);
    s.android_screen_orientation = eng::Settings::get(SCREEN_ORIENTATION);
    s.android_csboard_orientation = eng::Settings::get(CSBOARD_ORIENTATION);
    const std::string fail = eng::Settings::get(LOGIN_FAIL);
    // Any text but an empty one or exactly "0" turns it on: "1" and "false" both do.
    s.login_fail = !fail.empty() && fail != "0";
    return s;
}
