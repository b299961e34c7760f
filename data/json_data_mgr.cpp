/*
 * Loads and owns the game's tables, texts and saved records, and answers questions that combine
 * them with a skin id, level, distance or play count. create_instance builds the single instance
 * and preload_jsons fills it: tables first, then language texts, then the player and game records.
 * Lookups search the tables row by row and return a neutral value when nothing matches. Remote
 * configuration is held apart in config_, which preloading leaves alone, and each condition reads
 * its key afresh, so a missing key simply turns that condition off.
 */
#include "data/json_data_mgr.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "data/invariant_number.h"
#include "data/json_value_text.h"
#include "data/language_code.h"
#include "engine/platform/log.h"
#include "engine/resources/resource_files.h"

std::unique_ptr<JsonDataMgr> JsonDataMgr::inst_;

namespace {

// The configuration value of a key as a 32-bit integer; nothing when absent or not a number.
std::optional<int> config_int(const nlohmann::ordered_json& config, const char* key) {
    // A config_ that is still null is not an object, so every key reads as absent until a
    // configuration is stored.
    if (!config.is_object()) return std::nullopt;
    const auto it = config.find(key);
    if (it == config.end() || it->is_null()) return std::nullopt;
    return InvariantNumber::parse_int32(JsonValueText::text_of(*it));
}

}  // namespace

void JsonDataMgr::create_instance() {
    // A second call keeps the loaded instance and whatever unsaved changes its records hold.
    if (inst_) return;
    inst_ = std::make_unique<JsonDataMgr>();
    // inst_ is already set while this runs, so code reached from the loading can find the manager,
    // though only partly filled.
    inst_->preload_jsons();
}

void JsonDataMgr::release_instance() {
    inst_.reset();
}

// user_ is declared before the game record and the tables, so they are not yet constructed when it
// receives this pointer.
JsonDataMgr::JsonDataMgr() : user_(this) {}

void JsonDataMgr::preload_jsons() {
    // Fresh loaders drop the rows of an earlier load, so a repeated preload starts from empty
    // tables.
    road_ = {};
    boat_ = {};
    lv_obj_ = {};
    lv_boost_ = {};
    lv_bounce_ = {};
    lv_speed_ = {};
    lv_offline_ = {};
    road_.LoadAndCache();
    boat_.LoadAndCache();
    lv_obj_.LoadAndCache();
    lv_boost_.LoadAndCache();
    lv_bounce_.LoadAndCache();
    lv_speed_.LoadAndCache();
    lv_offline_.LoadAndCache();

    load_language_tables();
    // Selecting a language copies from the tables read just above, so the order of these two calls
    // matters.
    setup_localize_language(LanguageCode::device_language());

    user_ = UserInfo(this);
    user_.load_data();
    game_ = GameSaveInfo();
    game_.load_data();
}

int JsonDataMgr::find_boat_row(int skin_id) const {
    // The first row with the id wins if the table holds duplicates.
    for (int i = 0; i < boat_.row_count(); ++i) {
        if (boat_.Getid(i) == skin_id) return i;
    }
    return -1;
}

int JsonDataMgr::find_level_row(int level) const {
    for (int i = 0; i < lv_obj_.row_count(); ++i) {
        if (lv_obj_.Getlevel(i) == level) return i;
    }
    return -1;
}

bool JsonDataMgr::get_boat_skin_data(int _skin_id, std::string& _ret_prefab,
                                     glm::vec3& _ret_col_pos, glm::vec2& _ret_size,
                                     float& _ret_height_offset) const {
    const int row = find_boat_row(_skin_id);
    // The row is checked before any output is written, so the caller's values survive an unknown
    // id.
    if (row < 0) return false;
    _ret_prefab = boat_.Getprefab(row);
    _ret_col_pos.y = boat_.Getcol_pos_y(row);
    _ret_col_pos.z = boat_.Getcol_pos_z(row);
    _ret_size.x = boat_.Getcol_radius(row);
    _ret_size.y = boat_.Getcol_height(row);
    _ret_height_offset = boat_.Getheight_offset(row);
    return true;
}

std::string JsonDataMgr::get_boat_skin_icon(int _skin_id, bool _is_unlock_icon) const {
    const int row = find_boat_row(_skin_id);
    if (row < 0) return "";
    return _is_unlock_icon ? boat_.Getunlock_icon(row) : boat_.Geticon(row);
}

std::string JsonDataMgr::get_boat_skin_name(int _skin_id) const {
    const int row = find_boat_row(_skin_id);
    return row < 0 ? "" : boat_.Getname(row);
}

int JsonDataMgr::level_row(int level) const {
    // The inner max keeps the upper bound at 0 for an empty table, since std::clamp requires it
    // not to be below the lower bound.
    return std::clamp(level, 0, std::max(lv_obj_.row_count() - 1, 0));
}

int JsonDataMgr::get_level_by_distance(int _cur_lv, float _move_dist) const {
    const int last = lv_obj_.row_count() - 1;
    _cur_lv = level_row(_cur_lv);
    // With thresholds 100 and 300 in the first two rows, a run of 250 from level 0 passes 100,
    // moves to row 1 and stops there; a run of exactly 100 stays at row 0. The break keeps the
    // index inside the table however long the run is.
    while (_move_dist > lv_obj_.Getdistance(_cur_lv)) {
        if (_cur_lv >= last) break;
        ++_cur_lv;
    }
    return _cur_lv;
}

std::string JsonDataMgr::get_currency_txt_by_lv(int _cur_lv) const {
    if (_cur_lv >= lv_obj_.row_count()) return "";
    const int row = find_level_row(_cur_lv);
    return row < 0 ? "" : lv_obj_.Getlv_desc(row);
}

int JsonDataMgr::get_reward_skin_id_by_level(int _level) const {
    if (_level >= lv_obj_.row_count()) return 0;
    const int row = find_level_row(_level);
    return row < 0 ? 0 : lv_obj_.Getreward_boat_id(row);
}

nlohmann::ordered_json JsonDataMgr::remote_config_from(const nlohmann::ordered_json& answer) {
    const bool usable = answer.is_array() && !answer.empty() && answer.front().is_object();
    return usable ? answer.front() : nlohmann::ordered_json();
}

bool JsonDataMgr::is_more_game_view_condition(int _play_cnt) const {
    const auto n = config_int(config_, "moregame");
    // A value of 3 matches play counts 0, 3, 6 and so on. The test for at least 1 must come first,
    // as it also prevents a remainder by zero.
    return n && *n >= 1 && _play_cnt % *n == 0;
}

bool JsonDataMgr::is_interad_condition(int _play_cnt) const {
    const auto n = config_int(config_, "interad");
    if (!n) return false;
    // The sign is ignored, so -3 acts like 3. Widening to 64 bits first matters because the
    // magnitude of the lowest 32-bit integer does not fit in an int.
    const int64_t every = std::llabs(static_cast<int64_t>(*n));
    // Zero cannot be a divisor, so it is handled apart and matches only a play count of 0.
    if (every == 0) return _play_cnt == 0;
    return static_cast<int64_t>(_play_cnt) % every == 0;
}

std::optional<int> JsonDataMgr::config_ad_interval(double low, double high) const {
    const auto n = config_int(config_, "ad_interval");
    if (!n) return std::nullopt;
    if (*n < low || *n > high) {
        // The flag is mutable so that this const query can remember its warning; it is not reset
        // afterwards, so later bad values stay silent.
        if (!ad_interval_warned_) {
            eng::Log::warning(
                "Remote configuration: ad_interval {0} is not from {1} to {2}; "
                "the built-in interval stays",
                *n, low, high);
        }
        ad_interval_warned_ = true;
        return std::nullopt;
    }
    return n;
}

bool JsonDataMgr::is_review_game_count(int _play_cnt) const {
    const auto n = config_int(config_, "Review");
    // Equality, not a multiple: the condition holds at one single play count.
    return n && *n >= 1 && _play_cnt == *n;
}

void JsonDataMgr::load_language_tables() {
    // Cleared first, so a failed reload leaves no old tables behind.
    localize_obj_list_ = nullptr;
    const auto text = eng::ResourceFiles::read_text(LANGUAGE_TABLES);
    if (!text) {
        eng::Log::error("No language tables ({0}); captions show their keys", LANGUAGE_TABLES);
        return;
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the check below.
    auto tables = nlohmann::ordered_json::parse(*text, nullptr, false);
    const bool usable = tables.is_object() && std::all_of(tables.begin(), tables.end(),
                                                          [](auto& t) { return t.is_object(); });
    if (!usable) {
        eng::Log::error("Language tables {0} are not tables of texts; captions show their keys",
                        LANGUAGE_TABLES);
        return;
    }
    localize_obj_list_ = std::move(tables);
}

void JsonDataMgr::setup_localize_language(int language) {
    localize_list_ = nullptr;
    if (!localize_obj_list_.is_object()) return;
    auto it = localize_obj_list_.find(LanguageCode::table_name(language));
    // A language without a table of its own falls back to English; if that is absent too, the
    // active table stays null.
    if (it == localize_obj_list_.end()) it = localize_obj_list_.find("English");
    if (it != localize_obj_list_.end() && it->is_object()) localize_list_ = *it;
}

std::string JsonDataMgr::get_localize_str(const std::string& _key,
                                          const std::string& _default_str) const {
    if (localize_list_.is_object()) {
        const auto it = localize_list_.find(_key);
        if (it != localize_list_.end()) return JsonValueText::text_of(*it);
    }
    // An untranslated key shows the caller's default text, or the key itself when that default is
    // empty.
    return _default_str.empty() ? _key : _default_str;
}
