#include "engine/resources/json.h"

#include <cstdint>
#include <limits>

namespace eng {

namespace {

// Deepest nesting of arrays and objects outside strings; stops counting past the cap.
bool nests_within(std::string_view text, int cap) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > cap) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// nlohmann keeps non-negative integers unsigned; the value form has signed ones only.
void make_integers_signed(Json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            value = static_cast<int64_t>(u);
        } else {
            value = static_cast<double>(u);
        }
    } else if (value.is_structured()) {
        for (auto& child : value) make_integers_signed(child);
    }
}

}  // namespace

const char* json_type_label(const Json& value) {
    if (value.is_number_float()) return "decimal number";
    if (value.is_number()) return "integer";
    return value.type_name();
}

Json parse_json_value(std::string_view text) {
    if (!nests_within(text, JSON_MAX_DEPTH)) return Json();
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return Json();
    make_integers_signed(parsed);
    return parsed;
}

}  // namespace eng
