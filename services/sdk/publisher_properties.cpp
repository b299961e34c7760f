#include "services/sdk/publisher_properties.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

constexpr int MAX_DEPTH = 8;  // the property set is flat

// A member of the wanted kind, or an error text naming it.
const Json* member(const Json& obj, const char* key, Json::value_t kind, std::string* error) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        *error = std::string("property ") + key + " is missing";
        return nullptr;
    }
    const bool integer = it->is_number_integer();
    const bool ok = kind == Json::value_t::number_integer ? integer : it->type() == kind;
    if (!ok) {
        const char* want = kind == Json::value_t::string    ? "a string"
                           : kind == Json::value_t::boolean ? "true or false"
                                                            : "a whole number";
        *error = std::string("property ") + key + " is not " + want;
        return nullptr;
    }
    return &*it;
}

bool read(const Json& obj, const char* key, std::string& out, std::string* error) {
    const Json* v = member(obj, key, Json::value_t::string, error);
    if (v) out = v->get<std::string>();
    return v != nullptr;
}

bool read(const Json& obj, const char* key, int64_t& out, std::string* error) {
    const Json* v = member(obj, key, Json::value_t::number_integer, error);
    if (v) out = v->get<int64_t>();
    return v != nullptr;
}

bool read(const Json& obj, const char* key, bool& out, std::string* error) {
    const Json* v = member(obj, key, Json::value_t::boolean, error);
    if (v) out = v->get<bool>();
    return v != nullptr;
}

bool too_deep(const std::string& text) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (depth > MAX_DEPTH) return true;
    }
    return false;
}

}  // namespace

std::optional<PublisherProperties> PublisherProperties::parse(const std::string& text,
                                                              std::string* error) {
    std::string scratch;
    if (!error) error = &scratch;
    if (too_deep(text)) {
        *error = "the property text nests too deeply";
        return std::nullopt;
    }
    const Json obj = Json::parse(text, nullptr, false);
    if (obj.is_discarded()) {
        *error = "the property text is not JSON";
        return std::nullopt;
    }
    if (!obj.is_object()) {
        *error = "the property text is not a JSON object";
        return std::nullopt;
    }
    PublisherProperties p;
    const bool all =
        read(obj, "app_id", p.app_id, error) && read(obj, "app_key", p.app_key, error) &&
        read(obj, "app_secret", p.app_secret, error) &&
        read(obj, "target_server", p.target_server, error) &&
        read(obj, "log_level", p.log_level, error) &&
        read(obj, "android_gcm_sender_id", p.android_gcm_sender_id, error) &&
        read(obj, "share_udid", p.share_udid, error) && read(obj, "use_imei", p.use_imei, error) &&
        read(obj, "use_analytics", p.use_analytics, error) &&
        read(obj, "android_target_market", p.android_target_market, error) &&
        read(obj, "android_screen_orientation", p.android_screen_orientation, error) &&
        read(obj, "android_csboard_orientation", p.android_csboard_orientation, error);
    if (!all) return std::nullopt;
    if (p.app_id < 0) {
        *error = "property app_id is negative";
        return std::nullopt;
    }
    const int64_t t = p.target_server;
    if (t != 0 && t != 1 && t != 3 && t != 4) {
        *error = "property target_server is not 0, 1, 3 or 4";
        return std::nullopt;
    }
    if (p.log_level != 0 && p.log_level != 1) {
        *error = "property log_level is not 0 or 1";
        return std::nullopt;
    }
    return p;
}
