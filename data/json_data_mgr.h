// The game's one data manager: the seven data tables, the remote configuration, the language
// tables and both saved records, for the life of the application.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "data/game_save_info.h"
#include "data/json_table_loaders.h"
#include "data/user_info.h"

class JsonDataMgr {
public:
    static std::unique_ptr<JsonDataMgr> inst_;

    // Creates the instance (tables and records from the persistent data folder) once.
    static void create_instance();
    static void release_instance();

    JsonDataMgr();
    JsonDataMgr(const JsonDataMgr&) = delete;
    JsonDataMgr& operator=(const JsonDataMgr&) = delete;

    // Loads the seven tables, the language tables (choosing the device language's), then the
    // player record (with its stats), then the game record.
    void preload_jsons();

    // Boat skins by id; false (writing nothing) when no row holds the id. `_ret_col_pos.x` is
    // left as the caller set it.
    bool get_boat_skin_data(int _skin_id, std::string& _ret_prefab, glm::vec3& _ret_col_pos,
                            glm::vec2& _ret_size, float& _ret_height_offset) const;
    std::string get_boat_skin_icon(int _skin_id, bool _is_unlock_icon) const;
    std::string get_boat_skin_name(int _skin_id) const;

    // The level reached by a run of `_move_dist` metres from `_cur_lv`: each threshold must be
    // beaten strictly; the last row is the top level.
    int get_level_by_distance(int _cur_lv, float _move_dist) const;
    std::string get_currency_txt_by_lv(int _cur_lv) const;
    // A player level as a row of the level table: clamped to its rows (0 when it is empty).
    // Records may hold any number; formulas read the table only through this.
    int level_row(int level) const;
    int get_reward_skin_id_by_level(int _level) const;

    // The configuration a downloaded answer holds: the object leading a list; null for any
    // other answer (the queue hands one that does not parse on as null).
    static nlohmann::ordered_json remote_config_from(const nlohmann::ordered_json& answer);
    // Remote configuration tests against the session's play count.
    bool is_more_game_view_condition(int _play_cnt) const;
    bool is_interad_condition(int _play_cnt) const;
    // The configuration's "ad_interval" (seconds between interstitials) when it holds a whole
    // number from low to high; nothing otherwise (one warning for a value out of range).
    std::optional<int> config_ad_interval(double low, double high) const;
    bool is_review_game_count(int _play_cnt) const;

    // The shipped language tables (table name -> key -> text), absent when unreadable.
    static constexpr const char* LANGUAGE_TABLES = "Json/JSONlocalize.json";
    void load_language_tables();
    void setup_localize_language(int language);
    std::string get_localize_str(const std::string& _key, const std::string& _default_str) const;

    // Null while absent.
    nlohmann::ordered_json config_;             // remote configuration object
    mutable bool ad_interval_warned_ = false;   // one warning for a bad "ad_interval"
    nlohmann::ordered_json localize_obj_list_;  // language name -> table
    nlohmann::ordered_json localize_list_;      // the active table: key -> text

    UserInfo user_;
    GameSaveInfo game_;
    JSONroad_listJsonLoader road_;
    JSONboat_listJsonLoader boat_;
    JSONlevel_objectJsonLoader lv_obj_;
    JSONlv_boostJsonLoader lv_boost_;
    JSONlv_bounceJsonLoader lv_bounce_;
    JSONlv_speedJsonLoader lv_speed_;
    JSONlv_offlineJsonLoader lv_offline_;

private:
    int find_boat_row(int skin_id) const;
    int find_level_row(int level) const;
};
