/*
 * Gives JSON values a plain text: strings lose their quotes, null becomes empty, and floats bypass
 * dump(), which would write 4.0 as "4.0".
 */
#include "data/json_value_text.h"

#include <charconv>

std::string JsonValueText::text_of(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    if (value.is_number_float()) {
        // Shortest text that reads back to the same double: 2.5 -> "2.5", 4.0 -> "4".
        char buf[32];
        const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value.get<double>());
        if (ec == std::errc()) return std::string(buf, ptr);
    }
    return value.dump();
}
