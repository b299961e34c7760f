// The more-games catalogue as the server answers it: a JSON array of entry objects, or an
// object holding that array under "data" or "list". Answers of any other shape are refused
// with a log line; odd entries are skipped one by one.
#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/more_game_data.h"

class MoreGameCatalogue {
public:
    static constexpr size_t MAX_ENTRIES = 16;   // entries kept; each may hold a 4 MiB picture
    static constexpr size_t MAX_SCANNED = 256;  // entries read at most, usable or not

    // The usable entries in server order; empty (logged) when the answer is not a catalogue.
    static std::vector<MoreGameData> parse(const nlohmann::ordered_json& answer);
    // Whether the answer has the shape of a catalogue (a list of entries, usable or not).
    static bool is_catalogue(const nlohmann::ordered_json& answer);

private:
    // Entries with an id that can name a cache file and a picture to fetch.
    static bool usable(const MoreGameData& entry, size_t index);
};
