#include "services/sdk/local_push_alarms.h"

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"

std::vector<LocalPushAlarm> LocalPushAlarms::load(const std::string& key) {
    std::vector<LocalPushAlarm> out;
    const std::string text = eng::PlayerPrefs::get_string(key);
    if (text.empty()) return out;
    const auto list = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!list.is_array()) {
        eng::Log::error("Local push: the stored alarms ({0}) are not a list; they are dropped",
                        key);
        return out;
    }
    for (const auto& a : list) {
        if (!a.is_object() || !a.contains("id") || !a["id"].is_number_integer() ||
            !a.contains("due") || !a["due"].is_number_integer() || !a.contains("message") ||
            !a["message"].is_string()) {
            eng::Log::warning("Local push: a stored alarm of the wrong shape is skipped");
            continue;
        }
        const int64_t id = a["id"].get<int64_t>();
        if (id < INT32_MIN || id > INT32_MAX) continue;
        out.push_back(
            {static_cast<int>(id), a["due"].get<int64_t>(), a["message"].get<std::string>()});
    }
    return out;
}

bool LocalPushAlarms::save(const std::string& key, const std::vector<LocalPushAlarm>& alarms) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& a : alarms) {
        list.push_back({{"id", a.id}, {"due", a.due_ms}, {"message", a.message}});
    }
    eng::PlayerPrefs::set_string(key, list.dump());
    if (eng::PlayerPrefs::save()) return true;
    eng::Log::error("Local push: the alarms could not be stored");
    return false;
}
