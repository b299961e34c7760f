// What the game needs of the publisher platform SDK: initialisation with a JSON property text,
// logins answering JSON texts, the policy flags, local push alarms, its event listeners and
// tracking events, its account settings and its logger. A real SDK replaces the local one
// behind this, not the callers. Listeners are called on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "services/sdk/publisher_settings.h"

class PublisherSdk {
public:
    // Each receives the SDK's JSON answer text.
    using Listener = std::function<void(const std::string& json)>;

    virtual ~PublisherSdk() = default;

    // False, with the reason logged, when the property text is not usable.
    virtual bool initialize(const std::string& properties_json) = 0;
    virtual void add_listener(Listener on_view_closed, Listener on_view_error,
                              Listener on_notification_received) = 0;

    virtual void login_by_provider(const std::string& provider_code,
                                   const std::string& provider_user_serial,
                                   const std::string& access_token, const std::string& token_secret,
                                   Listener on_success, Listener on_fail) = 0;
    virtual void login_by_game_play_id_guest(Listener on_success, Listener on_fail) = 0;
    virtual void login_by_game_play_id_guest_cache(Listener on_success, Listener on_fail) = 0;

    virtual void set_policy_agreed(bool agreed) = 0;
    virtual void set_local_ad_policy(bool ad_terms_agreed, bool night_ads_agreed) = 0;

    virtual bool is_local_push_allowed() const = 0;
    virtual void set_local_push_allowed(bool allowed) = 0;
    virtual void register_alarm(int alarm_id, int64_t delay_ms, const std::string& message) = 0;
    virtual void cancel_alarm(int alarm_id) = 0;

    virtual void log_tracking_event(const std::string& category, const std::string& action) = 0;

    virtual const PublisherSettings& settings() const = 0;
    // The SDK's own log; callers never pass secrets.
    virtual void log(const std::string& message, const std::string& json) = 0;
};
