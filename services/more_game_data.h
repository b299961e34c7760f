// One entry of the more-games catalogue: another game of ours, its promotional image and its
// store pages, built from one JSON object of the catalogue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class MoreGameData {
public:
    static constexpr int64_t MIN_DATE_TIME = 0;  // local ticks of 0001-01-01 00:00:00

    MoreGameData() = default;
    // Reads every key by its text form; a key that is missing or unreadable keeps its default.
    explicit MoreGameData(const nlohmann::ordered_json& source);

    // "MC_{0}" with the app id: the preference key and the cache file's name.
    std::string cache_key() const;
    // The update date as the preference stores it.
    std::string update_date_text() const;
    // A stored date text read back; nothing when it is not one.
    static std::optional<int64_t> parse_date(const std::string& text);

    int app_id = 0;
    int material_id = 0;
    std::string material_type;
    std::string material_category;
    std::string material_link;
    std::string link_url_aos;
    std::string link_url_ios;
    std::string thumbnail_url;
    int64_t update_date = MIN_DATE_TIME;  // local 100 ns ticks since 0001-01-01
    nlohmann::ordered_json json;
};
