// Any bytes as one of the seven data tables (the first byte picks which, the second is a level
// or id to ask about, the rest is the table's text), the other six as shipped: the table loads
// or keeps nothing, and every getter and every derived stat the game reads from it answers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/json_data_mgr.h"
#include "fuzz_support.h"

namespace {

JsonTableLoader& table(JsonDataMgr& d, uint8_t pick) {
    std::array<JsonTableLoader*, 7> all = {&d.road_,      &d.boat_,     &d.lv_obj_,    &d.lv_boost_,
                                           &d.lv_bounce_, &d.lv_speed_, &d.lv_offline_};
    return *all[pick % all.size()];
}

// The results are thrown away: the point is that each read of a bad cell answers.
void read_every_cell(const JsonDataMgr& d) {
    for (int i = -1; i <= d.boat_.row_count(); ++i) {
        (void)d.boat_.Getid(i);
        (void)d.boat_.Getname(i);
        (void)d.boat_.Getcol_radius(i);
        (void)d.boat_.Geticon(i);
    }
    for (int i = -1; i <= d.road_.row_count(); ++i) (void)d.road_.Getprefab(i);
    for (int i = -1; i <= d.lv_obj_.row_count(); ++i) {
        (void)d.lv_obj_.Getdistance(i);
        (void)d.lv_obj_.Getlv_desc(i);
        (void)d.lv_obj_.Getmax_gear(i);
    }
    for (int i = -1; i <= d.lv_boost_.row_count(); ++i) (void)d.lv_boost_.Getdescription(i);
    for (int i = -1; i <= d.lv_bounce_.row_count(); ++i) (void)d.lv_bounce_.Getlanding_speed(i);
    for (int i = -1; i <= d.lv_speed_.row_count(); ++i) (void)d.lv_speed_.Getrotate_speed_range(i);
    for (int i = -1; i <= d.lv_offline_.row_count(); ++i) (void)d.lv_offline_.Getoffline_gold(i);
}

void ask_about(JsonDataMgr& d, int n) {
    std::string prefab;
    glm::vec3 col_pos(0.0f);
    glm::vec2 size(0.0f);
    float height = 0.0f;
    d.get_boat_skin_data(n, prefab, col_pos, size, height);
    d.get_boat_skin_icon(n, n % 2 == 0);
    d.get_boat_skin_name(n);
    d.get_level_by_distance(n, static_cast<float>(n) * 37.5f);
    d.get_currency_txt_by_lv(n);
    fuzz::require(d.lv_obj_.row_count() == 0 || d.level_row(n) < d.lv_obj_.row_count());
    d.get_reward_skin_id_by_level(n);
    d.user_.set_level(n);
    d.user_.set_speed_lv(n);
    d.user_.set_boost_lv(n);
    d.user_.set_bounce_lv(n);
    d.user_.set_offline_lv(n);
    d.user_.calculate_stat_data();
}

JsonDataMgr& shipped_tables() {
    static JsonDataMgr* d = [] {
        fuzz::quiet_log();
        auto* mgr = new JsonDataMgr();
        for (uint8_t i = 0; i < 7; ++i) table(*mgr, i).LoadAndCache();
        return mgr;
    }();
    return *d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    JsonDataMgr& d = shipped_tables();
    JsonTableLoader& fuzzed = table(d, data[0]);
    const auto kept = fuzzed.JsonData_;
    fuzzed.LoadAndCacheText(fuzz::text_of(data + 2, size - 2));
    fuzz::require(fuzzed.row_count() >= 0);
    read_every_cell(d);
    const int n = static_cast<int8_t>(data[1]);
    for (int ask : {n, n * 1000, -n - 1, 0}) ask_about(d, ask);
    fuzzed.JsonData_ = kept;
    return 0;
}
