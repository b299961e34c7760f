// The seven data-table loaders: one class per table, one getter per column, taking the row
// position. The shared reading and conversion live in JsonTableLoader.
#pragma once

#include <string>

#include "data/json_table_loader.h"

// _Index in these getters is a row position from 0 to row_count() - 1, not a value from the
// table's own index column. Constructing a loader reads nothing; the resource is read by
// LoadAndCache or by a getter on an uncached table.
class JSONroad_listJsonLoader : public JsonTableLoader {
public:
    JSONroad_listJsonLoader() : JsonTableLoader("JSONroad_list", "Json/JSONroad_list") {}
    // Column names are matched case-sensitively: this table spells it "Index", the others "index",
    // and the wrong spelling would log a missing column and give -1.
    int GetIndex(int _Index) const { return get_int(_Index, "Index"); }
    std::string Getprefab(int _Index) const { return get_text(_Index, "prefab"); }
};

class JSONboat_listJsonLoader : public JsonTableLoader {
public:
    JSONboat_listJsonLoader() : JsonTableLoader("JSONboat_list", "Json/JSONboat_list") {}
    int Getindex(int _Index) const { return get_int(_Index, "index"); }
    // The id is cell data, separate from the row position, so an id has to be searched for among
    // the rows before that row's other getters can be called.
    int Getid(int _Index) const { return get_int(_Index, "id"); }
    std::string Getname(int _Index) const { return get_text(_Index, "name"); }
    // A null cell gives -1.0 here, not 0, so an empty position or size has to be tested for before
    // it enters arithmetic.
    float Getcol_pos_y(int _Index) const { return get_float(_Index, "col_pos_y"); }
    float Getcol_pos_z(int _Index) const { return get_float(_Index, "col_pos_z"); }
    float Getcol_radius(int _Index) const { return get_float(_Index, "col_radius"); }
    float Getcol_height(int _Index) const { return get_float(_Index, "col_height"); }
    float Getheight_offset(int _Index) const { return get_float(_Index, "height_offset"); }
    std::string Getprefab(int _Index) const { return get_text(_Index, "prefab"); }
    std::string Geticon(int _Index) const { return get_text(_Index, "icon"); }
    std::string Getunlock_icon(int _Index) const { return get_text(_Index, "unlock_icon"); }
};

// The level is a column of its own, named "level" here but "lv" in the four tables below; the row
// position need not equal it.
class JSONlevel_objectJsonLoader : public JsonTableLoader {
public:
    JSONlevel_objectJsonLoader() : JsonTableLoader("JSONlevel_object", "Json/JSONlevel_object") {}
    int Getindex(int _Index) const { return get_int(_Index, "index"); }
    int Getlevel(int _Index) const { return get_int(_Index, "level"); }
    float Getdistance(int _Index) const { return get_float(_Index, "distance"); }
    // Read as float, so whole amounts are exact for certain only up to 16777216.
    float Getcurrency(int _Index) const { return get_float(_Index, "currency"); }
    float Getoff_gold_ratio(int _Index) const { return get_float(_Index, "off_gold_ratio"); }
    // Null gives -1, which keeps a row without an id distinct from one with id 0.
    int Getreward_boat_id(int _Index) const { return get_int(_Index, "reward_boat_id"); }
    std::string Getlv_desc(int _Index) const { return get_text(_Index, "lv_desc"); }
    int Getmax_gear(int _Index) const { return get_int(_Index, "max_gear"); }
};

class JSONlv_boostJsonLoader : public JsonTableLoader {
public:
    JSONlv_boostJsonLoader() : JsonTableLoader("JSONlv_boost", "Json/JSONlv_boost") {}
    int Getindex(int _Index) const { return get_int(_Index, "index"); }
    int Getlv(int _Index) const { return get_int(_Index, "lv"); }
    // An int column: a cost above 2147483647 is refused with a logged error and gives -1, and a
    // fractional 99.5 is rounded to 100.
    int Getgold_cost(int _Index) const { return get_int(_Index, "gold_cost"); }
    float Getboost_time(int _Index) const { return get_float(_Index, "boost_time"); }
    std::string Getdescription(int _Index) const { return get_text(_Index, "description"); }
};

class JSONlv_bounceJsonLoader : public JsonTableLoader {
public:
    JSONlv_bounceJsonLoader() : JsonTableLoader("JSONlv_bounce", "Json/JSONlv_bounce") {}
    int Getindex(int _Index) const { return get_int(_Index, "index"); }
    int Getlv(int _Index) const { return get_int(_Index, "lv"); }
    int Getgold_cost(int _Index) const { return get_int(_Index, "gold_cost"); }
    // The cell may also hold its number as a string, or a boolean, which reads as 1.0 or 0.0;
    // to_float accepts these.
    float Getbounce_value(int _Index) const { return get_float(_Index, "bounce_value"); }
    float Getlanding_speed(int _Index) const { return get_float(_Index, "landing_speed"); }
    std::string Getdescription(int _Index) const { return get_text(_Index, "description"); }
};

// Loading checks only that the outer value is an array, so a column absent from the JSON is
// noticed when its getter is called.
class JSONlv_speedJsonLoader : public JsonTableLoader {
public:
    JSONlv_speedJsonLoader() : JsonTableLoader("JSONlv_speed", "Json/JSONlv_speed") {}
    int Getindex(int _Index) const { return get_int(_Index, "index"); }
    int Getlv(int _Index) const { return get_int(_Index, "lv"); }
    int Getgold_cost(int _Index) const { return get_int(_Index, "gold_cost"); }
    float Getadd_accel(int _Index) const { return get_float(_Index, "add_accel"); }
    float Getrotate_speed_range(int _Index) const {
        return get_float(_Index, "rotate_speed_range");
    }
    std::string Getdescription(int _Index) const { return get_text(_Index, "description"); }
};

// A new column takes one more getter; the choice of get_int, get_float or get_text also fixes its
// null result: -1, -1.0 or an empty string.
class JSONlv_offlineJsonLoader : public JsonTableLoader {
public:
    JSONlv_offlineJsonLoader() : JsonTableLoader("JSONlv_offline", "Json/JSONlv_offline") {}
    int Getindex(int _Index) const { return get_int(_Index, "index"); }
    int Getlv(int _Index) const { return get_int(_Index, "lv"); }
    int Getgold_cost(int _Index) const { return get_int(_Index, "gold_cost"); }
    float Getoffline_gold(int _Index) const { return get_float(_Index, "offline_gold"); }
    std::string Getdescription(int _Index) const { return get_text(_Index, "description"); }
};
