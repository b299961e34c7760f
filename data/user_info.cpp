#include "data/user_info.h"

#include "data/json_data_mgr.h"
#include "engine/platform/log.h"

namespace {

// The row for a level: the last row caps levels beyond the ladder; negative levels read row 0.
int row_for(int level, int row_count) {
    if (level >= row_count) return row_count - 1;
    return level < 0 ? 0 : level;
}

}  // namespace

void UserInfo::calculate_stat_data() {
    if (!tables_) {
        eng::Log::error("Player stats: no data tables");
        return;
    }
    const JsonDataMgr& t = *tables_;
    const int speed = row_for(data_.speed_lv_, t.lv_speed_.row_count());
    speed_accel_ = t.lv_speed_.Getadd_accel(speed);
    random_rotate_range_ = t.lv_speed_.Getrotate_speed_range(speed);
    const int bounce = row_for(data_.bounce_lv_, t.lv_bounce_.row_count());
    bounce_boost_ = t.lv_bounce_.Getbounce_value(bounce);
    landing_bonus_ = t.lv_bounce_.Getlanding_speed(bounce);
    boost_sec_ = t.lv_boost_.Getboost_time(row_for(data_.boost_lv_, t.lv_boost_.row_count()));
    offline_gold_ =
        t.lv_offline_.Getoffline_gold(row_for(data_.offline_lv_, t.lv_offline_.row_count()));
    max_gear_cnt_ = t.lv_obj_.Getmax_gear(row_for(data_.player_lv_, t.lv_obj_.row_count()));
}

SaveRecordFile::eLoadResult UserInfo::load_data() {
    data_ = SaveData{};
    const auto result =
        file_.load([this](std::string_view text,
                          std::string* error) { return data_.deserialize_string(text, error); },
                   [this] { return save_user_info(); });
    calculate_stat_data();
    return result;
}

bool UserInfo::save_user_info() {
    return file_.save(data_.serialize_string());
}
