/*
 * Turns the server's JSON answer into the list of usable entries. Both public functions find the
 * array through the same lookup, so they agree on what counts as a catalogue. Parsing walks that
 * array in order, builds an entry from each object and drops those that fail a check, with a
 * warning that gives the index.
 */
#include "services/more_game_catalogue.h"

#include <set>

#include "engine/platform/log.h"

namespace {

// The result points into `answer`, so it is good only while that value lives unchanged. "data" is
// tried before "list", and a "data" that is not an array does not stop "list" from being used.
const nlohmann::ordered_json* entry_list(const nlohmann::ordered_json& answer) {
    if (answer.is_array()) return &answer;
    if (!answer.is_object()) return nullptr;
    for (const char* key : {"data", "list"}) {
        const auto it = answer.find(key);
        if (it != answer.end() && it->is_array()) return &*it;
    }
    return nullptr;
}

}  // namespace

bool MoreGameCatalogue::is_catalogue(const nlohmann::ordered_json& answer) {
    return entry_list(answer) != nullptr;
}

std::vector<MoreGameData> MoreGameCatalogue::parse(const nlohmann::ordered_json& answer) {
    std::vector<MoreGameData> entries;
    const nlohmann::ordered_json* list = entry_list(answer);
    if (!list) {
        eng::Log::error("MoreGame catalogue refused: the answer is {0}, not a list of entries",
                        answer.is_null() ? std::string("not JSON") : answer.type_name());
        return entries;
    }
    if (list->size() > MAX_SCANNED) {
        eng::Log::warning("MoreGame catalogue has {0} entries; only the first {1} are read",
                          list->size(), MAX_SCANNED);
    }
    std::set<int> seen;
    for (size_t i = 0; i < list->size() && i < MAX_SCANNED; ++i) {
        // Checked before the next item is read, so the warning appears only when a further entry
        // was in reach: exactly 16 usable entries end the loop silently.
        if (entries.size() == MAX_ENTRIES) {
            eng::Log::warning("MoreGame catalogue: the first {0} usable entries are kept",
                              MAX_ENTRIES);
            break;
        }
        const auto& item = (*list)[i];
        if (!item.is_object()) {
            eng::Log::warning("MoreGame entry {0} skipped: {1}, not an object", i,
                              item.type_name());
            continue;
        }
        MoreGameData entry(item);
        // This comes before the duplicate check so that a rejected entry does not claim its id: if
        // the first entry with app_id 7 lacks a link, a later complete one is still kept.
        if (!usable(entry, i)) continue;
        // Two entries of one app would share and fight over one cache file.
        if (!seen.insert(entry.app_id).second) {
            eng::Log::warning("MoreGame entry {0} skipped: app_id {1} appears twice", i,
                              entry.app_id);
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool MoreGameCatalogue::usable(const MoreGameData& entry, size_t index) {
    if (entry.app_id <= 0) {
        eng::Log::warning("MoreGame entry {0} skipped: app_id is not a positive whole number",
                          index);
        return false;
    }
    if (entry.material_link.empty()) {
        eng::Log::warning("MoreGame entry {0} skipped: no material_link", index);
        return false;
    }
    return true;
}
