// The player record: gold, best distance, upgrade and player levels (kept in "usr_0.bytes"),
// and the stats derived from them through the data tables.
#pragma once

#include <cstdint>
#include <functional>

#include "data/save_data.h"
#include "data/save_record_file.h"

class JsonDataMgr;

class UserInfo {
public:
    static constexpr const char* SAVE_FILE_NAME = "usr_0";

    // `tables` supplies the ladders and the level table for the derived stats.
    explicit UserInfo(const JsonDataMgr* tables = nullptr) : tables_(tables) {}

    SaveData data_;

    // Derived stats, valid after load_data(); recomputed by calculate_stat_data().
    float speed_accel_ = 0.0f;          // speed gained per second while running
    float random_rotate_range_ = 0.0f;  // largest random spin rate, degrees per second
    float bounce_boost_ = 0.0f;         // extra lift at the jump
    float landing_bonus_ = 0.0f;        // speed paid for a level landing
    float boost_sec_ = 0.0f;            // boost duration, seconds
    float offline_gold_ = 0.0f;         // gold paid for a full hour away
    int max_gear_cnt_ = 0;              // taps per run

    int64_t gold() const { return data_.gold_; }
    // Saturates at the ends of the 64-bit range: a full purse stays full, it never wraps.
    void add_gold(int64_t _add);
    float best_dist() const { return data_.best_dist_; }
    // Contract: a finite distance of 0 or more (release builds keep the old best).
    void set_best_dist(float v);
    int level() const { return data_.player_lv_; }
    void set_level(int v) { data_.player_lv_ = v; }
    int speed_lv() const { return data_.speed_lv_; }
    void set_speed_lv(int v) { data_.speed_lv_ = v; }
    int boost_lv() const { return data_.boost_lv_; }
    void set_boost_lv(int v) { data_.boost_lv_ = v; }
    int bounce_lv() const { return data_.bounce_lv_; }
    void set_bounce_lv(int v) { data_.bounce_lv_ = v; }
    int offline_lv() const { return data_.offline_lv_; }
    void set_offline_lv(int v) { data_.offline_lv_ = v; }

    void calculate_stat_data();
    // Reads the file (or creates it from the defaults), then computes the stats.
    SaveRecordFile::eLoadResult load_data();
    // Writes the record; false (reported) when it could not, or when load_data() left an
    // unreadable file in place.
    bool save_user_info();

    // There is no cloud copy: these do nothing and never call back.
    void save_to_cloud(const std::function<void(bool)>& callback) const { (void)callback; }
    void load_from_cloud(const std::function<void(bool)>& callback) const { (void)callback; }

private:
    void warn_tampered_levels() const;

    const JsonDataMgr* tables_;
    SaveRecordFile file_{SAVE_FILE_NAME};
};
