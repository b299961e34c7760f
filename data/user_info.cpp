#include "data/user_info.h"

#include <cmath>
#include <limits>

#include "data/json_data_mgr.h"
#include "engine/platform/contract.h"
#include "engine/platform/log.h"

namespace {

// The row for a level: the last row caps levels beyond the ladder; negative levels read row 0.
int row_for(int level, int row_count) {
    if (level >= row_count) return row_count - 1;
    return level < 0 ? 0 : level;
}

// Levels the tables do not hold are played as the nearest row (and kept as read); said once.
void warn_outside(const char* what, int level, int row_count) {
    if (row_count <= 0 || (level >= 0 && level < row_count)) return;
    eng::Log::warning("Player record: {0} level {1} is outside its table (0..{2}); played as {3}",
                      what, level, row_count - 1, row_for(level, row_count));
}

}  // namespace

void UserInfo::add_gold(int64_t _add) {
    int64_t sum = 0;
    if (__builtin_add_overflow(data_.gold_, _add, &sum)) {
        sum = _add > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
        eng::Log::warning("Player gold: {0} + {1} is beyond the gold range; kept at {2}",
                          data_.gold_, _add, sum);
    }
    data_.gold_ = sum;
}

void UserInfo::set_best_dist(float v) {
    // A best that is not a number would never be beaten again, and is saved as such.
    SKF_CHECK_OR(std::isfinite(v) && v >= 0.0f, return,
                 "Player best distance {0} is not a distance; kept {1}", v, data_.best_dist_);
    data_.best_dist_ = v;
}

void UserInfo::warn_tampered_levels() const {
    if (!tables_) return;
    const JsonDataMgr& t = *tables_;
    warn_outside("player", data_.player_lv_, t.lv_obj_.row_count());
    warn_outside("speed", data_.speed_lv_, t.lv_speed_.row_count());
    warn_outside("boost", data_.boost_lv_, t.lv_boost_.row_count());
    warn_outside("bounce", data_.bounce_lv_, t.lv_bounce_.row_count());
    warn_outside("offline", data_.offline_lv_, t.lv_offline_.row_count());
}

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
    // A best that is not a number (or infinite) would never be beaten: it starts again at 0.
    if (!std::isfinite(data_.best_dist_)) {
        eng::Log::warning("Player record: best distance {0} is not a finite number; read as 0",
                          data_.best_dist_);
        data_.best_dist_ = 0.0f;
    }
    warn_tampered_levels();
    calculate_stat_data();
    return result;
}

bool UserInfo::save_user_info() {
    return file_.save(data_.serialize_string());
}
