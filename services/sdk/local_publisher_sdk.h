// Our own stand-in for the publisher platform SDK, so every flow works on a desktop build. It
// keeps what the real one keeps on the device in the preference store: the member id (made once
// from the system's random source), the policy flags, the local push permission and the alarms.
// A login answers at once with a fresh access token, which it never logs or stores. Alarms that
// fell due while the game was closed are reported through the notification listener when the
// SDK is next initialised.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "services/sdk/local_push_alarms.h"
#include "services/sdk/publisher_properties.h"
#include "services/sdk/publisher_sdk.h"

class LocalPublisherSdk : public PublisherSdk {
public:
    // Preference keys.
    static constexpr const char* MEMBER_ID_KEY = "tw_member_id";
    static constexpr const char* POLICY_KEY = "tw_policy_agreed";
    static constexpr const char* AD_TERMS_KEY = "tw_ad_terms_agreed";
    static constexpr const char* NIGHT_ADS_KEY = "tw_night_ads_agreed";
    static constexpr const char* PUSH_ALLOWED_KEY = "tw_push_allowed";
    static constexpr const char* ALARMS_KEY = "tw_alarms";

    static constexpr int MAX_ALARMS = 64;  // more than the game ever sets

    // Failure answers carry one of these as errorCode.
    static constexpr int ERROR_NOT_INITIALIZED = 1;
    static constexpr int ERROR_REFUSED = 2;
    static constexpr int ERROR_BAD_REQUEST = 3;
    static constexpr int ERROR_NO_IDENTITY = 4;

    // Milliseconds since the Unix epoch; tests set their own.
    using Clock = std::function<int64_t()>;

    explicit LocalPublisherSdk(PublisherSettings settings, Clock clock = {});

    bool initialize(const std::string& properties_json) override;
    void add_listener(Listener on_view_closed, Listener on_view_error,
                      Listener on_notification_received) override;

    void login_by_provider(const std::string& provider_code,
                           const std::string& provider_user_serial, const std::string& access_token,
                           const std::string& token_secret, Listener on_success,
                           Listener on_fail) override;
    void login_by_game_play_id_guest(Listener on_success, Listener on_fail) override;
    void login_by_game_play_id_guest_cache(Listener on_success, Listener on_fail) override;

    void set_policy_agreed(bool agreed) override;
    void set_local_ad_policy(bool ad_terms_agreed, bool night_ads_agreed) override;

    bool is_local_push_allowed() const override;
    void set_local_push_allowed(bool allowed) override;
    void register_alarm(int alarm_id, int64_t delay_ms, const std::string& message) override;
    void cancel_alarm(int alarm_id) override;

    void log_tracking_event(const std::string& category, const std::string& action) override;

    const PublisherSettings& settings() const override { return settings_; }
    void log(const std::string& message, const std::string& json) override;

    bool initialized() const { return properties_.has_value(); }

private:
    void login(bool with_nation, bool needs_game_play_id, const Listener& on_success,
               const Listener& on_fail);
    std::optional<std::string> member_id(std::string* error);
    void report_due_alarms();
    void set_flag(const char* key, bool on);
    int64_t now_ms() const;

    PublisherSettings settings_;
    Clock clock_;
    std::optional<PublisherProperties> properties_;
    Listener on_view_closed_;
    Listener on_view_error_;
    Listener on_notification_;
};
