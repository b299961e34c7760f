#include "services/hly_helper.h"

#include <fmt/format.h>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "services/net_request_queue.h"

HLY_Helper* HLY_Helper::Instance() {
    if (_instance) return _instance;
    auto* go = eng::GameObject::create(OBJECT_NAME);
    eng::dont_destroy_on_load(go);
    auto* helper = go->add_component<HLY_Helper>();
    // awake has set _instance unless the object could not wake; keep the one we made either way.
    _instance = helper;
    return helper;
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
    static EventListener l;
    return l;
}

void HLY_Helper::emit(const std::string& eventName, EventParams params) {
    if (auto& l = listener()) l(eventName, params);
}

void HLY_Helper::awake() {
    if (!_instance) _instance = this;
}

void HLY_Helper::on_destroy() {
    if (_instance == this) _instance = nullptr;
}

void HLY_Helper::GPGS_AGC_GetUserNickName(const std::function<void(const std::string&)>& callBack) {
    // A desktop build is never a signed-in phone.
    if (callBack) callBack("");
}

bool HLY_Helper::GPGS_AGC_UnlockAchievement(const std::string& achievId, float per) {
    (void)achievId;
    (void)per;
    return false;
}

void HLY_Helper::TWPlugin_LoginGameCenter(const std::function<void(bool)>& callBack) {
    eng::Log::info("Games service login: no platform games service in this build");
    isLoginGPGS_AGC = false;
    if (callBack) callBack(false);
}

void HLY_Helper::GPGS_AGC_ShowAchievementUI() {
    if (!isLoginGPGS_AGC) {
        eng::Log::info("Achievements view: the games service is not signed in");
        return;
    }
    eng::Log::info("Achievements view shown");
}

void HLY_Helper::GPGS_AGC_ShowLeaderboardUI(const std::string& boardId) {
    if (!isLoginGPGS_AGC) {
        eng::Log::info("Leaderboard view: the games service is not signed in");
        return;
    }
    eng::Log::info("Leaderboard view shown ({0})", boardId.empty() ? "all boards" : boardId);
}

void HLY_Helper::NetRequestUrl(const std::string& url, const std::optional<NetForm>& sendData,
                               NetCallback callBack) {
    net_queue().NetRequestUrl(url, sendData, std::move(callBack));
}

void HLY_Helper::NetRequestRetry(bool allow) {
    net_queue().NetRequestRetry(allow);
}

NetRequestQueue& HLY_Helper::net_queue() {
    if (!net_queue_ || net_queue_->runner() != this) {
        net_queue_ = std::make_shared<NetRequestQueue>(*this);
    }
    return *net_queue_;
}
