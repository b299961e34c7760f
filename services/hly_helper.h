// The game's single service object in front of the publisher SDK and outside services. For now
// it carries the analytics sink: events go nowhere except to an optional listener (the event log
// of headless runs and tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component_of.h"

class HLY_Helper : public eng::ComponentOf<HLY_Helper> {
public:
    static constexpr const char* OBJECT_NAME = "HLY_Helper";

    using EventParams = std::vector<std::pair<std::string, std::string>>;
    using EventListener = std::function<void(const std::string& name, const EventParams& params)>;

    static inline HLY_Helper* _instance = nullptr;

    // The live helper; the first use makes its object, which survives scene loads.
    static HLY_Helper* Instance();

    // Analytics: the sink writes nothing itself; values reach the listener as text.
    static void FA_LogEvent(const std::string& eventName);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            const std::string& paramValue);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            const char* paramValue);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            int32_t paramValue);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            int64_t paramValue);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            float paramValue);
    static void FA_LogEvent(const std::string& eventName, const std::string& paramKey,
                            double paramValue);

    // Rewarded-ad facade: the ad manager shows the real video; this front lets every request
    // through and reports it watched at once.
    static bool isVideoAdsAble() { return true; }
    static void ShowRewardedAds(const std::function<void(bool)>& callBack);

    // One listener at a time; an empty function removes it.
    static void set_event_listener(EventListener listener);

    void awake() override;
    void on_destroy() override;

private:
    static EventListener& listener();
    static void emit(const std::string& eventName, EventParams params);
};
