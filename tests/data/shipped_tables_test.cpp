// The authored tables in resources/Json: complete, consistent and readable without an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "data/json_data_mgr.h"
#include "data_test_support.h"
#include "tests/platform/temp_folder.h"
#include "tests/resources/run_tool.h"

namespace {

namespace fs = std::filesystem;

// Loads the shipped tables through the singleton, with the log captured from before the load until
// after the test.
class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_device_locale("en_US.UTF-8");
        JsonDataMgr::create_instance();
        mgr_ = JsonDataMgr::inst_.get();
    }
    void TearDown() override { JsonDataMgr::release_instance(); }

    TempDataDir dir_;
    // Built before SetUp creates the manager, so errors logged while the tables load are caught as
    // well as those from reading a cell.
    LogCapture log_;
    JsonDataMgr* mgr_ = nullptr;
};

}  // namespace

// Reading is itself part of the test: the ranges catch wrong values, and the empty error log at
// the end shows that no load or cell read complained.
TEST_F(ShippedTablesTest, EveryCellOfEveryTableReads) {
    const JsonDataMgr& m = *mgr_;
    for (int i = 0; i < m.road_.row_count(); ++i) EXPECT_FALSE(m.road_.Getprefab(i).empty());
    for (int i = 0; i < m.boat_.row_count(); ++i) {
        EXPECT_GT(m.boat_.Getcol_radius(i), 0.0f);
        // The height includes both round ends, so it must exceed twice the radius: a radius of 0.5
        // needs a height above 1.
        EXPECT_GT(m.boat_.Getcol_height(i), 2.0f * m.boat_.Getcol_radius(i));  // a capsule
        EXPECT_FALSE(m.boat_.Getname(i).empty());
        EXPECT_FALSE(m.boat_.Geticon(i).empty());
        EXPECT_FALSE(m.boat_.Getunlock_icon(i).empty());
        // One of the two may be negative as long as the other makes up for it: -0.25 and 0.5 pass.
        EXPECT_GE(m.boat_.Getcol_pos_y(i) + m.boat_.Getcol_pos_z(i), 0.0f);
        EXPECT_GE(m.boat_.Getheight_offset(i), 0.0f);
    }
    for (int i = 0; i < m.lv_obj_.row_count(); ++i) {
        // A level is used directly as a row index, so the rows must be in level order from 0
        // without a gap.
        EXPECT_EQ(m.lv_obj_.Getlevel(i), i);
        EXPECT_GE(m.lv_obj_.Getmax_gear(i), 1);
        EXPECT_FALSE(m.lv_obj_.Getlv_desc(i).empty());
        EXPECT_GE(m.lv_obj_.Getcurrency(i), 0.0f);
        EXPECT_GE(m.lv_obj_.Getoff_gold_ratio(i), 0.0f);
    }
    for (int i = 0; i < m.lv_boost_.row_count(); ++i) {
        EXPECT_GT(m.lv_boost_.Getboost_time(i), 0.0f);
        EXPECT_FALSE(m.lv_boost_.Getdescription(i).empty());
        EXPECT_GE(m.lv_boost_.Getgold_cost(i), 0);
    }
    for (int i = 0; i < m.lv_offline_.row_count(); ++i) {
        EXPECT_GT(m.lv_offline_.Getoffline_gold(i), 0.0f);
        EXPECT_FALSE(m.lv_offline_.Getdescription(i).empty());
    }
    // One index reads both the speed and the bounce table, so a row added to lv_speed_ needs its
    // partner in lv_bounce_.
    for (int i = 0; i < m.lv_speed_.row_count(); ++i) {
        EXPECT_GT(m.lv_speed_.Getadd_accel(i), 0.0f);
        EXPECT_GE(m.lv_speed_.Getrotate_speed_range(i), 0.0f);
        EXPECT_GT(m.lv_bounce_.Getbounce_value(i), 0.0f);
        EXPECT_GT(m.lv_bounce_.Getlanding_speed(i), 0.0f);
        EXPECT_FALSE(m.lv_speed_.Getdescription(i).empty());
    }
    EXPECT_TRUE(log_.errors().empty()) << log_.all();
}

// The shop and the boost offer show a level's description: it says what the next level gives,
// as before and after ("Boost lasts 1 s \u2192 1.05 s"); the top row says what it has.
TEST_F(ShippedTablesTest, DescriptionsShowEachUpgradeAsBeforeAndAfter) {
    const JsonDataMgr& m = *mgr_;
    // Writes a number as a stream does by default, without trailing zeros: 1.0f gives "1" and
    // 1.05f gives "1.05". The descriptions must spell their numbers the same way to be found.
    const auto number = [](float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    };
    // The boost table's row count drives all four upgrade tables, which therefore need a row for
    // each of its levels.
    const int rows = m.lv_boost_.row_count();
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const std::string boost = m.lv_boost_.Getdescription(i);
        const std::string speed = m.lv_speed_.Getdescription(i);
        EXPECT_NE(boost.find(number(m.lv_boost_.Getboost_time(i)) + " s"), std::string::npos)
            << boost;
        if (i + 1 < rows) {
            // Looking for the arrow together with the number ties the value to the "after" side;
            // the number alone could also match the "before" side.
            EXPECT_NE(boost.find("\u2192 " + number(m.lv_boost_.Getboost_time(i + 1)) + " s"),
                      std::string::npos)
                << boost;
            EXPECT_NE(speed.find("\u2192 " + number(m.lv_speed_.Getadd_accel(i + 1))),
                      std::string::npos)
                << speed;
            // For bounce and offline gold only the arrow is checked, not the numbers around it.
            for (const std::string& d :
                 {m.lv_bounce_.Getdescription(i), m.lv_offline_.Getdescription(i)}) {
                EXPECT_NE(d.find("\u2192"), std::string::npos) << d;
            }
        } else {
            EXPECT_EQ(boost.find("\u2192"), std::string::npos)
                << "nothing after the top: " << boost;
        }
    }
}

TEST_F(ShippedTablesTest, SizesAndTheStarterSkin) {
    EXPECT_GE(mgr_->road_.row_count(), 4);
    EXPECT_GE(mgr_->boat_.row_count(), 30);
    EXPECT_GE(mgr_->lv_obj_.row_count(), 30);
    // The four tables have different types; the casts to their common base let them share one
    // list.
    for (const JsonTableLoader* t : {static_cast<const JsonTableLoader*>(&mgr_->lv_boost_),
                                     static_cast<const JsonTableLoader*>(&mgr_->lv_bounce_),
                                     static_cast<const JsonTableLoader*>(&mgr_->lv_speed_),
                                     static_cast<const JsonTableLoader*>(&mgr_->lv_offline_)}) {
        EXPECT_GE(t->row_count(), 30) << t->table_name();
    }
    std::string prefab;
    glm::vec3 pos{};
    glm::vec2 size{};
    float offset = 0.0f;
    // Skin 1 is the one a new game record owns and has selected, so its data must be found.
    EXPECT_TRUE(mgr_->get_boat_skin_data(1, prefab, pos, size, offset));
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(prefab.rfind("Prefab/boat/", 0), 0u) << prefab;
}

TEST_F(ShippedTablesTest, LevelsHandOutEverySkinButTheStarterOnce) {
    std::set<int> skins;
    for (int i = 0; i < mgr_->boat_.row_count(); ++i) {
        // insert reports false in second when the id is already in the set.
        EXPECT_TRUE(skins.insert(mgr_->boat_.Getid(i)).second) << "duplicate id";
    }
    // A multiset keeps repeats. With rewards 2, 3, 3 and skins 2, 3 the comparison as sets passes,
    // and only the sizes, 3 against 2, show that a skin is handed out twice.
    std::multiset<int> rewards;
    // The last row's reward would never be handed out: nobody leaves the top level.
    for (int lv = 0; lv + 1 < mgr_->lv_obj_.row_count(); ++lv) {
        const int skin = mgr_->get_reward_skin_id_by_level(lv);
        // 0 means that leaving this level hands out no skin.
        if (skin > 0) rewards.insert(skin);
    }
    // The starter is owned from the first start, so no level may give it.
    skins.erase(1);
    EXPECT_EQ(std::set<int>(rewards.begin(), rewards.end()), skins);
    EXPECT_EQ(rewards.size(), skins.size());
}

// Loops start at 1 because each row is compared with the one before. Distances, upgrade costs and
// acceleration must rise strictly, while the currency of two neighbouring levels may be equal.
TEST_F(ShippedTablesTest, ThresholdsRiseAndPricesRise) {
    for (int lv = 1; lv < mgr_->lv_obj_.row_count(); ++lv) {
        EXPECT_GT(mgr_->lv_obj_.Getdistance(lv), mgr_->lv_obj_.Getdistance(lv - 1)) << lv;
        EXPECT_GE(mgr_->lv_obj_.Getcurrency(lv), mgr_->lv_obj_.Getcurrency(lv - 1)) << lv;
    }
    for (int lv = 1; lv < mgr_->lv_speed_.row_count(); ++lv) {
        EXPECT_GT(mgr_->lv_speed_.Getgold_cost(lv), mgr_->lv_speed_.Getgold_cost(lv - 1)) << lv;
        EXPECT_GT(mgr_->lv_speed_.Getadd_accel(lv), mgr_->lv_speed_.Getadd_accel(lv - 1)) << lv;
    }
}

// The skin window captions the tile at list position i "LEVEL i+1" (the level shown to the
// player) and gives a newly won skin the first locked tile, so leaving level L must hand out
// exactly the skin at list position L + 1, with no level in between handing out nothing.
TEST_F(ShippedTablesTest, EachLevelHandsOutTheSkinWhoseTileNamesItsNextLevel) {
    // Position 0 is passed over, as no level hands that skin out. Position 1 belongs to leaving
    // level 0, and its tile reads LEVEL 2.
    for (int pos = 1; pos < mgr_->boat_.row_count(); ++pos) {
        const int level_left = pos - 1;
        EXPECT_EQ(mgr_->get_reward_skin_id_by_level(level_left), mgr_->boat_.Getid(pos))
            << "the tile at position " << pos << " reads LEVEL " << pos + 1;
    }
    // The last skin goes out on leaving level row_count - 2, so every level from row_count - 1 on
    // gives nothing: with 30 boats, level 28 gives the last one and level 29 gives 0.
    for (int lv = mgr_->boat_.row_count() - 1; lv < mgr_->lv_obj_.row_count(); ++lv) {
        EXPECT_EQ(mgr_->get_reward_skin_id_by_level(lv), 0) << lv;
    }
}

// The committed tables are exactly what the generator makes: nobody edited one by hand.
TEST(TableGenerator, RemakesTheCommittedTablesByteForByte) {
    const fs::path tool = fs::path(SKIFFRUN_TEST_DIR).parent_path() / "tools" / "gen_tables.py";
    // The generator writes into a temporary folder, so the committed tables stay untouched while
    // they are compared.
    const TempFolder out;
    // If the generator fails there is nothing sound to compare, so the test stops here.
    ASSERT_EQ(run_tool({"python3", tool.string(), "--out", out.path().string()}), 0) << tool;
    const fs::path committed_dir = fs::path(SKIFFRUN_TEST_DIR).parent_path() / "resources" / "Json";
    int compared = 0;
    for (const auto& made : fs::directory_iterator(out.path())) {
        const fs::path committed = committed_dir / made.path().filename();
        ASSERT_TRUE(fs::exists(committed)) << committed;
        // Compared inside EXPECT_TRUE so that a difference prints the two paths and not the
        // contents of both files.
        EXPECT_TRUE(TempFolder::read(made.path()) == TempFolder::read(committed))
            << committed << " differs from " << made.path();
        ++compared;
    }
    // Without the count, a generator that wrote nothing would pass, as the loop would have no file
    // to compare. It has to change when a table is added or dropped.
    EXPECT_EQ(compared, 7);
}
