#include "services/hly_helper.h"

#include <fmt/format.h>

#include "engine/scene/game_object.h"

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
