/*
 * Builds an entry from loosely typed JSON and converts its update date to and from text. Each
 * field is read through one text conversion, so a number may arrive bare or quoted. Nothing here
 * reports a bad field; it falls back to a default, which the catalogue's checks can then reject.
 */
#include "services/more_game_data.h"

#include <charconv>

#include <fmt/format.h>

#include "core/exit_time.h"

namespace {

// Strings as they stand, numbers and booleans by their JSON text; nothing for the rest.
std::string text_of(const nlohmann::ordered_json& source, const char* key) {
    if (!source.is_object()) return {};
    const auto it = source.find(key);
    if (it == source.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    return {};
}

// The whole text must be a number that fits an int: 12 and "12" give 12, while "12a", 1.5, true
// and an overflowing value give 0.
int int_of(const nlohmann::ordered_json& source, const char* key) {
    const std::string text = text_of(source, key);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

MoreGameData::MoreGameData(const nlohmann::ordered_json& source)
    : app_id(int_of(source, "app_id")),
      material_id(int_of(source, "material_id")),
      material_type(text_of(source, "material_type")),
      material_category(text_of(source, "material_category")),
      material_link(text_of(source, "material_link")),
      link_url_aos(text_of(source, "link_url_aos")),
      link_url_ios(text_of(source, "link_url_ios")),
      thumbnail_url(text_of(source, "thumbnail_url")),
      update_date(parse_date(text_of(source, "update_date")).value_or(MIN_DATE_TIME)),
      json(source) {}

std::string MoreGameData::cache_key() const {
    return fmt::format("MC_{0}", app_id);
}

std::string MoreGameData::update_date_text() const {
    return ExitTime::format(update_date);
}

std::optional<int64_t> MoreGameData::parse_date(const std::string& text) {
    // Servers write the ISO form too: "2024-05-01T10:00:00".
    std::string local = text;
    // Only the 19-character form is changed, to "2024-05-01 10:00:00"; a text with a trailing zone
    // letter has 20 characters and reaches the parser as it came.
    if (local.size() == 19 && local[10] == 'T') local[10] = ' ';
    return ExitTime::parse(local);
}
