/*
 * Keeps one helper alive across scene loads and runs its start-up, event forwarding and server
 * requests. The instance pointer is set when a helper wakes and cleared when that same helper is
 * destroyed. On the first frame the helper registers its SDK listeners, runs the waiting init
 * callback, then queues the unsent best score and asks for the more-games list, in that order.
 * Logged events become text pairs for one shared listener, while requests go to a queue made on
 * demand, whose successes trigger another try at the unsent score.
 */
#include "services/hly_helper.h"

#include <fmt/format.h>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "services/best_score_report.h"
#include "services/net_request_queue.h"
#include "services/sdk/local_publisher_sdk.h"

HLY_Helper* HLY_Helper::Instance() {
    if (_instance) return _instance;
    auto* go = eng::GameObject::create(OBJECT_NAME);
    auto* helper = go->add_component<HLY_Helper>();
    // awake has set _instance unless the object could not wake; keep the one we made either way.
    _instance = helper;
    eng::dont_destroy_on_load(go);
    return helper;
}

void HLY_Helper::awake() {
    _instance = this;
    eng::dont_destroy_on_load(game_object());
}

void HLY_Helper::on_destroy() {
    // The check matters when a second helper has woken since: destroying the older one must not
    // clear the pointer to the newer.
    if (_instance == this) _instance = nullptr;
}

void HLY_Helper::InitHelper(std::function<void()> callback) {
    eng::Log::info("Init Halyard Studio Helper");
    if (isStart) {
        if (callback) callback();
        return;
    }
    Callback_InitResult = std::move(callback);
}

void HLY_Helper::start() {
    eng::Log::info("Start Halyard Studio Helper");
    // The listeners go to whichever SDK is held now, so a replacement given through set_sdk has to
    // be in place before the first frame to be heard.
    sdk().add_listener([this](const std::string& m) { OnViewClose(m); },
                       [this](const std::string& m) { OnViewError(m); },
                       [this](const std::string& m) { OnReceiveNotification(m); });
    if (Callback_InitResult) {
        // Taken out first: the callback may call InitHelper again.
        auto callback = std::move(Callback_InitResult);
        Callback_InitResult = nullptr;
        callback();
    }
    isStart = true;
    BestScoreReport::send_unsent(net_queue());
    Request_MoreGameList();
}

PublisherSdk& HLY_Helper::sdk() {
    if (!sdk_) sdk_ = std::make_shared<LocalPublisherSdk>(PublisherSettings::from_settings());
    return *sdk_;
}

// ---- analytics ----

void HLY_Helper::AppsFlyer_SendInfo(const std::string& devKey, const std::string& iosAppID,
                                    const std::string& aosPakageName) {
    // The attribution service is not in this build; its sink takes the ids and does nothing.
    (void)devKey;
    (void)iosAppID;
    (void)aosPakageName;
}

void HLY_Helper::FA_LogEvent(const std::string& eventName) {
    emit(eventName, {});
}

void HLY_Helper::FA_LogEvent(const std::string& eventName, EventParams params) {
    emit(eventName, std::move(params));
}

void HLY_Helper::FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                             const std::string& paramValue) {
    emit(eventName, {{paramKey, paramValue}});
}

void HLY_Helper::FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                             const char* paramValue) {
    // A null text is logged as an empty value, since a std::string cannot be built from a null
    // pointer.
    emit(eventName, {{paramKey, paramValue ? paramValue : ""}});
}

void HLY_Helper::FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                             int32_t paramValue) {
    emit(eventName, {{paramKey, fmt::format("{}", paramValue)}});
}

void HLY_Helper::FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                             int64_t paramValue) {
    emit(eventName, {{paramKey, fmt::format("{}", paramValue)}});
}

void HLY_Helper::FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                             float paramValue) {
    // Kept apart from the double overload for the text it gives: 0.1f is written as "0.1", but
    // widened to double it would become "0.10000000149011612".
    emit(eventName, {{paramKey, fmt::format("{}", paramValue)}});
}

void HLY_Helper::FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                             double paramValue) {
    emit(eventName, {{paramKey, fmt::format("{}", paramValue)}});
}

void HLY_Helper::set_event_listener(EventListener l) {
    listener() = std::move(l);
}

HLY_Helper::EventListener& HLY_Helper::listener() {
    // Made on first use and shared by the whole program, so events can be logged before a helper
    // exists.
    static EventListener l;
    return l;
}

void HLY_Helper::emit(const std::string& eventName, EventParams params) {
    if (auto& l = listener()) l(eventName, params);
}

// ---- game-server requests ----

void HLY_Helper::NetRequestUrl(const std::string& url, const std::optional<NetForm>& sendData,
                               NetCallback callBack) {
    net_queue().NetRequestUrl(url, sendData, std::move(callBack));
}

bool HLY_Helper::NetRequestBusy() {
    return net_queue().is_sending();
}

NetRequestQueue& HLY_Helper::net_queue() {
    // A copied helper copies the shared pointer too, but that queue still names the first helper
    // as its runner; the mismatch makes the copy build its own.
    if (!net_queue_ || net_queue_->runner() != this) {
        net_queue_ = std::make_shared<NetRequestQueue>(*this);
        net_queue_->netUrlTimeOut = NetRequestQueue::timeout_from_settings();
        // A best that could not be sent goes again once the server answers again.
        NetRequestQueue* queue = net_queue_.get();
        net_queue_->set_on_success([queue] { BestScoreReport::send_unsent(*queue); });
    }
    return *net_queue_;
}
