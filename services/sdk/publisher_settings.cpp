#include "services/sdk/publisher_settings.h"

#include <charconv>
#include <string_view>

#include "engine/platform/log.h"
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

void read_int(const char* key, int& out) {
    const std::string text = eng::Settings::get(key);
    if (text.empty()) return;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        eng::Log::error("Setting {0}={1}: not a whole number; {2} is used", key, text, out);
        return;
    }
    out = v;
}

}  // namespace

PublisherSettings PublisherSettings::from_settings() {
    PublisherSettings s;
    read_int(APP_ID, s.app_id);
    read_int(TARGET_SERVER, s.target_server);
    read_int(LOG_LEVEL, s.log_level);
    s.app_key = eng::Settings::get(APP_KEY);
    s.app_secret = eng::Settings::get(APP_SECRET);
    s.push_sender_id = eng::Settings::get(PUSH_SENDER_ID);
    s.android_market = eng::Settings::get(MARKET);
    s.android_screen_orientation = eng::Settings::get(SCREEN_ORIENTATION);
    s.android_csboard_orientation = eng::Settings::get(CSBOARD_ORIENTATION);
    const std::string fail = eng::Settings::get(LOGIN_FAIL);
    s.login_fail = !fail.empty() && fail != "0";
    return s;
}
