/*
 * Checks the table loaders, lookups, configuration tests and player records reached through
 * JsonDataMgr, using small tables written here as text. The fixture fills a new mgr_ with levels,
 * boats and four three-row ladders; a test then queries it, or first replaces one part such as
 * config_ or lv_boost_. Stats are not live: calculate_stat_data copies cells from the level rows
 * into the user's fields, so tests set levels, call it and then read. A LogCapture sees only
 * errors raised while it exists, so it is created after the loading and setup whose messages do
 * not count.
 */
#include "data/json_data_mgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/player_progression.h"
#include "data_test_support.h"

namespace {

// Five levels: thresholds 100..500 m, rewards on levels 2 and 4 (and none on 3).
constexpr const char* LEVELS = R"([
 {"index":1,"level":0,"distance":100,"currency":0,"reward_boat_id":0,"lv_desc":"L0","max_gear":3},
 {"index":2,"level":1,"distance":200,"currency":5,"reward_boat_id":-1,"lv_desc":"L1","max_gear":4},
 {"index":3,"level":2,"distance":300,"currency":10,"reward_boat_id":7,"lv_desc":"L2","max_gear":5},
 {"index":4,"level":3,"distance":400,"currency":15,"reward_boat_id":0,"lv_desc":"L3","max_gear":6},
 {"index":5,"level":4,"distance":500.5,"currency":20,"reward_boat_id":9,"lv_desc":"L4","max_gear":7},
 {"index":6,"level":5,"distance":600,"currency":25,"reward_boat_id":11,"lv_desc":"L5","max_gear":8}
])";

// Ids 1 and 7 sit in rows 0 and 1, so a lookup that took the id for a row number would fail. The
// second boat has a null name and a height given as a string, two forms the lookups must cope
// with.
constexpr const char* BOATS = R"([
 {"index":0,"id":1,"name":"Skiff","col_pos_y":0.5,"col_pos_z":0.25,"col_radius":0.4,
  "col_height":2.0,"height_offset":0.1,"prefab":"Prefab/boat/skin_01","icon":"i1","unlock_icon":"u1"},
 {"index":1,"id":7,"name":null,"col_pos_y":"0.75","col_pos_z":1,"col_radius":0.5,
  "col_height":2.5,"height_offset":0,"prefab":"Prefab/boat/skin_07","icon":"i7","unlock_icon":"u7"}
])";

// A getter fixture: one row holding every kind of cell.
constexpr const char* CELLS = R"([
 {"index":0,"lv":0,"gold_cost":null,"boost_time":null,"description":null},
 {"index":1,"lv":2.5,"gold_cost":3.5,"boost_time":"1.25","description":12},
 {"index":2,"lv":"17","gold_cost":"x","boost_time":true,"description":"Boost 2 s"},
 {"index":3,"lv":4294967296,"gold_cost":-2.5,"boost_time":[1],"description":2.5},
 {"index":4}
])";

// Builds the text of a ladder table whose cells tell their row. With three rows of boost_time, row
// 1 holds gold_cost 200, boost_time 2, rotate_speed_range 20 and landing_speed 12, so a wrong row
// shows in the value read.
std::string ladder(const char* column, int rows) {
    std::string s = "[";
    for (int i = 0; i < rows; ++i) {
        // The comma goes before each row but the first, since JSON allows none after the last.
        s += (i ? "," : "") + std::string("{\"gold_cost\":") + std::to_string(100 * (i + 1)) +
             ",\"" + column + "\":" + std::to_string(i + 1) +
             ",\"rotate_speed_range\":" + std::to_string(10 * (i + 1)) +
             ",\"landing_speed\":" + std::to_string(i + 11) + "}";
    }
    return s + "]";
}

// Gives each test its own manager with loaded tables and its own data folder, so saved records and
// changed levels do not leak between tests.
class DataMgrTest : public ::testing::Test {
protected:
    DataMgrTest() {
        mgr_.lv_obj_.LoadAndCacheText(LEVELS);
        mgr_.boat_.LoadAndCacheText(BOATS);
        mgr_.lv_speed_.LoadAndCacheText(ladder("add_accel", 3));
        mgr_.lv_boost_.LoadAndCacheText(ladder("boost_time", 3));
        mgr_.lv_bounce_.LoadAndCacheText(ladder("bounce_value", 3));
        mgr_.lv_offline_.LoadAndCacheText(ladder("offline_gold", 3));
    }

    // Declared before mgr_, the folder is set up first and removed last, so it exists for the
    // manager's whole life.
    TempDataDir dir_;
    JsonDataMgr mgr_;
};

}  // namespace

TEST_F(DataMgrTest, GettersConvertCellsToTheirColumnType) {
    JSONlv_boostJsonLoader t;
    t.LoadAndCacheText(CELLS);
    // Started after loading, so the final check covers just the getters: neither nulls nor
    // converted cells may log an error.
    LogCapture log;
    // Nulls read as -1 / "".
    EXPECT_EQ(t.Getgold_cost(0), -1);
    EXPECT_EQ(t.Getboost_time(0), -1.0f);
    EXPECT_EQ(t.Getdescription(0), "");
    // Reals round half to even; strings parse; other values have a text form.
    EXPECT_EQ(t.Getlv(1), 2);
    // Half goes to the even neighbour: 3.5 gives 4 while 2.5 gives 2 and -2.5 gives -2. Neither
    // cutting nor rounding half up would match all three.
    EXPECT_EQ(t.Getgold_cost(1), 4);
    EXPECT_EQ(t.Getgold_cost(3), -2);
    EXPECT_EQ(t.Getboost_time(1), 1.25f);
    EXPECT_EQ(t.Getdescription(1), "12");
    EXPECT_EQ(t.Getdescription(3), "2.5");
    EXPECT_EQ(t.Getlv(2), 17);
    EXPECT_EQ(t.Getboost_time(2), 1.0f);
    EXPECT_EQ(t.Getdescription(2), "Boost 2 s");
    EXPECT_TRUE(log.errors().empty()) << log.all();
}

TEST_F(DataMgrTest, BadCellsAreLoggedWithTableRowAndColumn) {
    JSONlv_boostJsonLoader t;
    t.LoadAndCacheText(CELLS);
    // A failed read returns the same value as a null cell, so the log line is what tells them
    // apart. The level in row 3 is 2 to the power 32, which would turn into 0 if it were cut to 32
    // bits.
    const struct {
        const char* what;
        // The getters return different types, so each lambda compares its own result and hands
        // back a bool.
        std::function<bool()> reads_null;
        const char* where;
    } cases[] = {
        {"text not an integer", [&] { return t.Getgold_cost(2) == -1; },
         "row 2 column \"gold_cost\""},
        {"integer beyond 32 bits", [&] { return t.Getlv(3) == -1; }, "row 3 column \"lv\""},
        {"array as a float", [&] { return t.Getboost_time(3) == -1.0f; },
         "row 3 column \"boost_time\""},
        {"missing column", [&] { return t.Getdescription(4).empty(); },
         "row 4 column \"description\""},
        {"row past the end", [&] { return t.Getgold_cost(5) == -1; }, "row 5 column \"gold_cost\""},
        {"negative row", [&] { return t.Getgold_cost(-1) == -1; }, "row -1 column \"gold_cost\""},
    };
    for (const auto& c : cases) {
        // A new capture for each case makes the count of exactly one belong to this read alone.
        LogCapture log;
        EXPECT_TRUE(c.reads_null()) << c.what;
        ASSERT_EQ(log.errors().size(), 1u) << c.what;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the rest of the message is left open.
        EXPECT_EQ(log.errors()[0].rfind("JSONlv_boost " + std::string(c.where), 0), 0u)
            << log.errors()[0];
    }
}

TEST_F(DataMgrTest, TextThatIsNotAnArrayKeepsNoRows) {
    for (const char* text : {"", "{\"a\":1}", "[1,2", "null"}) {
        // A new loader for each text, so an earlier one cannot influence the row check.
        JSONroad_listJsonLoader t;
        LogCapture log;
        t.LoadAndCacheText(text);
        EXPECT_FALSE(t.JsonData_.has_value()) << text;
        EXPECT_EQ(t.row_count(), 0);
        EXPECT_FALSE(log.errors().empty()) << text;
    }
}

TEST_F(DataMgrTest, LevelByDistance) {
    // A level is left only when the distance is greater than its threshold. From level 0, 350 m
    // passes 100, 200 and 300 but not 400, which gives level 3. Levels never drop: level 4 with 10
    // m stays at 4.
    const struct {
        int from;
        float dist;
        int to;
    } cases[] = {
        {0, 0.0f, 0},   {0, 100.0f, 0},                // the threshold itself does not rise
        {0, 100.5f, 1}, {0, 350.0f, 3},                // several levels at once
        {2, 500.5f, 4}, {2, 500.6f, 5}, {0, 1e9f, 5},  // the last row is the cap
        {5, 1e9f, 5},   {4, 10.0f, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mgr_.get_level_by_distance(c.from, c.dist), c.to) << c.from << " " << c.dist;
    }
}

TEST_F(DataMgrTest, LevelLookupsByLevelNumber) {
    EXPECT_EQ(mgr_.get_currency_txt_by_lv(2), "L2");
    // Levels 0 to 5 fill six rows, so 6 is the first number past the end; it must give the empty
    // text, not a read beyond the table.
    EXPECT_EQ(mgr_.get_currency_txt_by_lv(6), "");  // equal to the row count
    EXPECT_EQ(mgr_.get_currency_txt_by_lv(-3), "");
    EXPECT_EQ(mgr_.get_reward_skin_id_by_level(2), 7);
    // Past the table the answer is 0, the same value that rows without a reward can hold.
    EXPECT_EQ(mgr_.get_reward_skin_id_by_level(6), 0);
    EXPECT_EQ(mgr_.get_reward_skin_id_by_level(40), 0);
}

TEST_F(DataMgrTest, BoatSkinLookups) {
    // The outputs start with values found in no row, so it shows which of them the call writes and
    // which it leaves.
    std::string prefab = "keep";
    glm::vec3 pos(9.0f, 9.0f, 9.0f);
    glm::vec2 size(9.0f, 9.0f);
    float offset = 9.0f;
    ASSERT_TRUE(mgr_.get_boat_skin_data(7, prefab, pos, size, offset));
    EXPECT_EQ(prefab, "Prefab/boat/skin_07");
    EXPECT_EQ(pos, glm::vec3(9.0f, 0.75f, 1.0f));  // x stays as the caller set it
    EXPECT_EQ(size, glm::vec2(0.5f, 2.5f));
    EXPECT_EQ(offset, 0.0f);

    prefab = "keep";
    // An unknown id returns false and leaves the prefab name as it was.
    EXPECT_FALSE(mgr_.get_boat_skin_data(3, prefab, pos, size, offset));
    EXPECT_EQ(prefab, "keep");
    EXPECT_EQ(mgr_.get_boat_skin_icon(1, false), "i1");
    EXPECT_EQ(mgr_.get_boat_skin_icon(1, true), "u1");
    EXPECT_EQ(mgr_.get_boat_skin_icon(3, true), "");
    EXPECT_EQ(mgr_.get_boat_skin_name(1), "Skiff");
    EXPECT_EQ(mgr_.get_boat_skin_name(7), "");  // a null name
    EXPECT_EQ(mgr_.get_boat_skin_name(3), "");
}

TEST_F(DataMgrTest, ConfigurationTests) {
    using Test = bool (JsonDataMgr::*)(int) const;
    // Each case lists the counts from 0 to 10 for which the test is true. The first two tests look
    // for multiples, 0 included, but moregame needs a positive step while interad ignores the
    // sign. Review must equal the count exactly. A missing key is false even at 0, and the
    // smallest int, whose magnitude does not fit the type, matches 0 only.
    const struct {
        const char* config;
        Test test;
        std::vector<int> true_at;
    } cases[] = {
        {R"({"moregame":3})", &JsonDataMgr::is_more_game_view_condition, {0, 3, 6, 9}},
        {R"({"moregame":"3"})", &JsonDataMgr::is_more_game_view_condition, {0, 3, 6, 9}},
        {R"({"moregame":0})", &JsonDataMgr::is_more_game_view_condition, {}},
        {R"({"moregame":-3})", &JsonDataMgr::is_more_game_view_condition, {}},
        {R"({"interad":-2})", &JsonDataMgr::is_interad_condition, {0, 2, 4, 6, 8, 10}},
        {R"({"interad":0})", &JsonDataMgr::is_interad_condition, {0}},
        {R"({"interad":-2147483648})", &JsonDataMgr::is_interad_condition, {0}},
        {R"({"Review":5})", &JsonDataMgr::is_review_game_count, {5}},
        {R"({"Review":"4"})", &JsonDataMgr::is_review_game_count, {4}},
        {R"({"Review":0})", &JsonDataMgr::is_review_game_count, {}},
        {R"({"Review":"five"})", &JsonDataMgr::is_review_game_count, {}},
        {R"({"Review":4.5})", &JsonDataMgr::is_review_game_count, {}},
        {R"({"review":5})", &JsonDataMgr::is_review_game_count, {}},  // keys are case-sensitive
        {R"({})", &JsonDataMgr::is_interad_condition, {}},
        {"null", &JsonDataMgr::is_interad_condition, {}},
    };
    for (const auto& c : cases) {
        mgr_.config_ = nlohmann::ordered_json::parse(c.config);
        std::vector<int> true_at;
        for (int cnt = 0; cnt <= 10; ++cnt) {
            // The method is picked by the table, hence the call through a member pointer; the
            // brackets around it are required by the syntax.
            if ((mgr_.*c.test)(cnt)) true_at.push_back(cnt);
        }
        EXPECT_EQ(true_at, c.true_at) << c.config;
    }
}

TEST_F(DataMgrTest, StatsComeFromTheLevelRowsClampedToTheLast) {
    UserInfo& user = mgr_.user_;
    user.calculate_stat_data();  // a new player reads row 0 everywhere
    EXPECT_EQ(user.speed_accel_, 1.0f);
    EXPECT_EQ(user.random_rotate_range_, 10.0f);
    EXPECT_EQ(user.boost_sec_, 1.0f);
    EXPECT_EQ(user.bounce_boost_, 1.0f);
    EXPECT_EQ(user.landing_bonus_, 11.0f);
    EXPECT_EQ(user.offline_gold_, 1.0f);
    EXPECT_EQ(user.max_gear_cnt_, 3);

    // The last ladder row is 2, so speed level 3 and bounce level 99 both read row 2 and give 3,
    // while boost level 1 reads row 1 and gives 2.
    user.set_speed_lv(3);  // equal to the ladder's row count
    user.set_boost_lv(1);
    user.set_bounce_lv(99);
    user.set_offline_lv(2);
    user.set_level(4);
    LogCapture log;
    user.calculate_stat_data();
    EXPECT_EQ(user.speed_accel_, 3.0f);
    EXPECT_EQ(user.random_rotate_range_, 30.0f);
    EXPECT_EQ(user.boost_sec_, 2.0f);
    EXPECT_EQ(user.bounce_boost_, 3.0f);
    EXPECT_EQ(user.landing_bonus_, 13.0f);
    EXPECT_EQ(user.offline_gold_, 3.0f);
    EXPECT_EQ(user.max_gear_cnt_, 7);
    // Reading a row past the end would log an error, so silence shows the level is clamped before
    // the cell is read.
    EXPECT_TRUE(log.errors().empty()) << log.all();
}

TEST_F(DataMgrTest, EmptyLadderIsAnErrorAtRecomputation) {
    // With no rows there is nothing to clamp to: the boost time becomes -1, the value of a failed
    // read, and exactly one error names the table.
    mgr_.lv_boost_.LoadAndCacheText("[]");
    LogCapture log;
    mgr_.user_.calculate_stat_data();
    EXPECT_EQ(mgr_.user_.boost_sec_, -1.0f);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("JSONlv_boost"), std::string::npos);
}

TEST_F(DataMgrTest, RunGrantsTheRewardsOfEveryLevelLeftInOrder) {
    mgr_.game_.load_data(10);
    mgr_.user_.load_data();
    mgr_.user_.set_level(2);
    mgr_.game_.add_skin(9);  // already owned: neither added twice nor announced again

    // From level 2, 550 m passes the thresholds 300, 400 and 500.5 and ends at 5, the last row.
    // Rewards belong to the levels left behind, so skin 11 of level 5 is not granted.
    const LevelUpResult r = PlayerProgression::apply_run(mgr_, 550.0f);
    EXPECT_EQ(r.old_level_, 2);
    EXPECT_EQ(r.new_level_, 5);
    EXPECT_EQ(r.reward_skins_, (std::vector<int>{7}));  // levels 2, 3 (none), 4 (owned)
    EXPECT_EQ(mgr_.game_.skin_list(), (std::vector<int>{1, 9, 7}));
    // Row 5 has max_gear 8, so the stats were refreshed along with the level.
    EXPECT_EQ(mgr_.user_.max_gear_cnt_, 8);

    // Both records reached the disk.
    GameSaveInfo game;
    // New objects are used so that the values can come only from the saved records, not from what
    // mgr_ holds in memory.
    UserInfo user(&mgr_);
    game.load_data(10);
    user.load_data();
    EXPECT_EQ(game.skin_list(), (std::vector<int>{1, 9, 7}));
    EXPECT_EQ(user.level(), 5);
}

TEST_F(DataMgrTest, ARunBelowTheThresholdGrantsNothing) {
    mgr_.game_.load_data(10);
    // 100 m equals the threshold of level 0 and must be exceeded, so the level stays.
    const LevelUpResult r = PlayerProgression::apply_run(mgr_, 100.0f);
    EXPECT_EQ(r.new_level_, 0);
    EXPECT_TRUE(r.reward_skins_.empty());
    EXPECT_EQ(mgr_.game_.skin_list(), std::vector<int>{1});
}

TEST_F(DataMgrTest, SkinOwnershipAndGold) {
    GameSaveInfo& game = mgr_.game_;
    // Adding reports whether the list grew: a negative id and the already owned skin 1 are both
    // refused.
    EXPECT_FALSE(game.add_skin(-1));
    EXPECT_FALSE(game.add_skin(1));
    EXPECT_TRUE(game.add_skin(5));
    EXPECT_TRUE(game.is_owned_skin_id(5));
    EXPECT_FALSE(game.is_owned_skin_id(6));
    EXPECT_EQ(game.skin_list(), (std::vector<int>{1, 5}));

    std::set<int> drawn;
    // With even odds, 200 draws practically never miss one of two skins, so the set shows that
    // each can come up and nothing else does.
    for (int i = 0; i < 200; ++i) drawn.insert(game.get_random_skin_id());
    EXPECT_EQ(drawn, (std::set<int>{1, 5}));
    // skin_list gives access to the record's own list, so clearing it here empties what the next
    // draw chooses from.
    game.skin_list().clear();
    LogCapture log;
    EXPECT_EQ(game.get_random_skin_id(), -1);
    EXPECT_EQ(log.errors().size(), 1u);

    mgr_.user_.add_gold(250);
    mgr_.user_.add_gold(-100);
    EXPECT_EQ(mgr_.user_.gold(), 150);
}

TEST_F(DataMgrTest, LocalisedTexts) {
    // With no language table in use the fallback text is returned, and when that is empty the key
    // itself.
    EXPECT_EQ(mgr_.get_localize_str("k", "fallback"), "fallback");
    EXPECT_EQ(mgr_.get_localize_str("k", ""), "k");

    mgr_.localize_obj_list_ = nlohmann::ordered_json::parse(
        R"({"English":{"hello":"Hello","n":5},"Korean":{"hello":"안녕"},"French":"broken"})");
    // A language without a table falls back to English, but code 14 finds a French entry that is a
    // plain string. Then no table is active and the key comes back, in lower case, instead of the
    // English text.
    const struct {
        int language;
        const char* hello;
    } cases[] = {
        {23, "안녕"},
        {10, "Hello"},
        {35, "Hello"},  // Swedish has no table
        {14, "hello"},  // a table that is not a map: none active
    };
    for (const auto& c : cases) {
        mgr_.setup_localize_language(c.language);
        EXPECT_EQ(mgr_.get_localize_str("hello", ""), c.hello) << c.language;
    }
    // The loop ended with no active table, so English is chosen again before the last lookups.
    mgr_.setup_localize_language(10);
    EXPECT_EQ(mgr_.get_localize_str("n", ""), "5");
    EXPECT_EQ(mgr_.get_localize_str("missing", "dflt"), "dflt");
}

TEST(JsonDataMgrRemoteConfig, KeepsTheObjectLeadingAListAndNothingElse) {
    using Json = nlohmann::ordered_json;
    EXPECT_EQ(JsonDataMgr::remote_config_from(Json::parse(R"([{"Review":"1"},{"x":2}])")),
              Json::parse(R"({"Review":"1"})"));
    // An empty object at the head of the list is kept as an object, distinct from the null that
    // means nothing usable was found.
    EXPECT_EQ(JsonDataMgr::remote_config_from(Json::parse("[{}]")), Json::object());
    for (const char* text : {R"({"Review":"1"})", "[]", R"(["x",{"Review":"1"}])", "null", "3"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(JsonDataMgr::remote_config_from(Json::parse(text)).is_null());
    }
}
