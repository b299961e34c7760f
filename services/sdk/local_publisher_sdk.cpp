#include "services/sdk/local_publisher_sdk.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/device_locale.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/secure_random.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr size_t TOKEN_BYTES = 24;       // 192 bits, written as 48 hex digits
constexpr const char* NO_NATION = "GO";  // a device that names no country
constexpr const char* NICKNAME_PREFIX = "Skipper";
constexpr uint64_t MEMBER_ID_LIMIT = 10'000'000'000'000'000ULL;  // ids have 16 digits

std::string failure(int code, const std::string& message) {
    return Json{{"errorCode", code}, {"errorMessage", message}}.dump();
}

std::string device_nation() {
    for (const auto& l : eng::DeviceLocale::preferred_locales()) {
        if (l.country.size() != 2) continue;
        std::string c = l.country;
        std::transform(c.begin(), c.end(), c.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        if (std::isalpha(static_cast<unsigned char>(c[0])) &&
            std::isalpha(static_cast<unsigned char>(c[1])))
            return c;
    }
    return NO_NATION;
}

bool is_member_id(const std::string& text) {
    return !text.empty() && text.size() <= 16 && text[0] != '0' &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

int64_t system_now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void call(const PublisherSdk::Listener& l, const std::string& json) {
    if (l) l(json);
}

}  // namespace

LocalPublisherSdk::LocalPublisherSdk(PublisherSettings settings, Clock clock)
    : settings_(std::move(settings)), clock_(std::move(clock)) {}

int64_t LocalPublisherSdk::now_ms() const {
    return clock_ ? clock_() : system_now_ms();
}

bool LocalPublisherSdk::initialize(const std::string& properties_json) {
    std::string error;
    auto props = PublisherProperties::parse(properties_json, &error);
    if (!props) {
        eng::Log::error("Publisher SDK: initialisation refused: {0}", error);
        return false;
    }
    properties_ = std::move(props);
    report_due_alarms();
    return true;
}

void LocalPublisherSdk::add_listener(Listener on_view_closed, Listener on_view_error,
                                     Listener on_notification_received) {
    on_view_closed_ = std::move(on_view_closed);
    on_view_error_ = std::move(on_view_error);
    on_notification_ = std::move(on_notification_received);
}

// ---- logins ----

void LocalPublisherSdk::login_by_provider(const std::string& provider_code,
                                          const std::string& provider_user_serial,
                                          const std::string& access_token,
                                          const std::string& token_secret, Listener on_success,
                                          Listener on_fail) {
    // A provider's own token would be checked with the provider; this SDK has none to ask.
    (void)access_token;
    (void)token_secret;
    if (provider_code == "FB" && provider_user_serial.empty()) {
        call(on_fail, failure(ERROR_BAD_REQUEST, "FB login without a provider user serial"));
        return;
    }
    if (provider_code != "GUEST" && provider_code != "FB") {
        call(on_fail, failure(ERROR_BAD_REQUEST, "unknown provider " + provider_code));
        return;
    }
    login(true, false, on_success, on_fail);
}

void LocalPublisherSdk::login_by_game_play_id_guest(Listener on_success, Listener on_fail) {
    login(false, true, on_success, on_fail);
}

void LocalPublisherSdk::login_by_game_play_id_guest_cache(Listener on_success, Listener on_fail) {
    login(false, true, on_success, on_fail);
}

void LocalPublisherSdk::login(bool with_nation, bool needs_game_play_id, const Listener& on_success,
                              const Listener& on_fail) {
    if (!properties_) {
        call(on_fail, failure(ERROR_NOT_INITIALIZED, "the SDK is not initialised"));
        return;
    }
    if (needs_game_play_id && !properties_->share_udid) {
        call(on_fail, failure(ERROR_BAD_REQUEST, "game-play-id login is not enabled"));
        return;
    }
    if (settings_.login_fail) {
        call(on_fail, failure(ERROR_REFUSED, "login refused by the sdk_login_fail setting"));
        return;
    }
    std::string error;
    const auto member = member_id(&error);
    const auto token = eng::SecureRandom::hex(TOKEN_BYTES);
    if (!member || !token) {
        call(on_fail, failure(ERROR_NO_IDENTITY, member ? "no random source for a token" : error));
        return;
    }
    Json m = {{"member_id", std::stoll(*member)},
              {"nickname", NICKNAME_PREFIX + member->substr(member->size() - 4)}};
    if (with_nation) m["reg_nation"] = device_nation();
    call(on_success, Json{{"value", {{"access_token", *token}, {"member", m}}}}.dump());
}

std::optional<std::string> LocalPublisherSdk::member_id(std::string* error) {
    const std::string stored = eng::PlayerPrefs::get_string(MEMBER_ID_KEY);
    if (is_member_id(stored)) return stored;
    if (!stored.empty())
        eng::Log::error("Publisher SDK: the stored member id is damaged; a new one is made");
    const auto r = eng::SecureRandom::next_u64();
    if (!r) {
        *error = "no random source for a member id";
        return std::nullopt;
    }
    // Sixteen digits, never a leading zero.
    const uint64_t lowest = MEMBER_ID_LIMIT / 10;
    const std::string id = std::to_string(lowest + *r % (MEMBER_ID_LIMIT - lowest));
    eng::PlayerPrefs::set_string(MEMBER_ID_KEY, id);
    if (!eng::PlayerPrefs::save()) {
        eng::Log::error("Publisher SDK: the member id could not be stored; it lasts this run only");
    }
    return id;
}

// ---- policy ----

void LocalPublisherSdk::set_flag(const char* key, bool on) {
    eng::PlayerPrefs::set_int(key, on ? 1 : 0);
    if (!eng::PlayerPrefs::save()) eng::Log::error("Publisher SDK: {0} could not be stored", key);
}

void LocalPublisherSdk::set_policy_agreed(bool agreed) {
    set_flag(POLICY_KEY, agreed);
}

void LocalPublisherSdk::set_local_ad_policy(bool ad_terms_agreed, bool night_ads_agreed) {
    set_flag(AD_TERMS_KEY, ad_terms_agreed);
    set_flag(NIGHT_ADS_KEY, night_ads_agreed);
}

// ---- local push ----

bool LocalPublisherSdk::is_local_push_allowed() const {
    // Allowed until the player turns it off, as on a phone that granted notifications.
    return eng::PlayerPrefs::get_int(PUSH_ALLOWED_KEY, 1) > 0;
}

void LocalPublisherSdk::set_local_push_allowed(bool allowed) {
    set_flag(PUSH_ALLOWED_KEY, allowed);
}

void LocalPublisherSdk::register_alarm(int alarm_id, int64_t delay_ms, const std::string& message) {
    auto alarms = LocalPushAlarms::load(ALARMS_KEY);
    std::erase_if(alarms, [alarm_id](const LocalPushAlarm& a) { return a.id == alarm_id; });
    if (static_cast<int>(alarms.size()) >= MAX_ALARMS) {
        eng::Log::error("Publisher SDK: alarm {0} refused: {1} alarms are already set", alarm_id,
                        MAX_ALARMS);
        return;
    }
    alarms.push_back({alarm_id, now_ms() + std::max<int64_t>(delay_ms, 0), message});
    LocalPushAlarms::save(ALARMS_KEY, alarms);
}

void LocalPublisherSdk::cancel_alarm(int alarm_id) {
    auto alarms = LocalPushAlarms::load(ALARMS_KEY);
    if (std::erase_if(alarms, [alarm_id](const LocalPushAlarm& a) { return a.id == alarm_id; }))
        LocalPushAlarms::save(ALARMS_KEY, alarms);
}

void LocalPublisherSdk::report_due_alarms() {
    auto alarms = LocalPushAlarms::load(ALARMS_KEY);
    const int64_t now = now_ms();
    std::vector<LocalPushAlarm> due;
    std::erase_if(alarms, [&](const LocalPushAlarm& a) {
        if (a.due_ms > now) return false;
        due.push_back(a);
        return true;
    });
    if (due.empty()) return;
    // Gone from the store before anyone hears of them, so a listener's trouble never repeats one.
    LocalPushAlarms::save(ALARMS_KEY, alarms);
    for (const auto& a : due) {
        Json message = Json::parse(a.message, nullptr, false);
        if (message.is_discarded()) message = a.message;
        call(on_notification_, Json{{"alarm_id", a.id}, {"message", message}}.dump());
    }
}

// ---- tracking and logger ----

void LocalPublisherSdk::log_tracking_event(const std::string& category, const std::string& action) {
    log("TrackEvent", Json{{"category", category}, {"action", action}}.dump());
}

void LocalPublisherSdk::log(const std::string& message, const std::string& json) {
    if (settings_.log_level != PublisherSettings::LOG_DEBUG) return;
    if (json.empty()) {
        eng::Log::info("TW: {0}", message);
    } else {
        eng::Log::info("TW: {0} {1}", message, json);
    }
}
