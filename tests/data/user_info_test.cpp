// The player record as the game uses it: what a tampered or odd record reads as, and gold sums
// that must never wrap.
#include "data/user_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/json_data_mgr.h"
#include "data/nrbf_string_file.h"
#include "data/player_progression.h"
#include "data_test_support.h"

namespace {

constexpr int64_t MAX_GOLD = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN_GOLD = std::numeric_limits<int64_t>::min();

// Collects warning lines while alive.
class WarningCapture {
public:
    // The sink captures this, so the object has to stay at one address while installed, and a
    // second capture created meanwhile would take its place.
    WarningCapture() {
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::kWarning) text_ += std::string(line) + "\n";
        });
    }
    // An empty function takes the capture's lambda out of the log, so a later line can't append to
    // the destroyed string.
    ~WarningCapture() { eng::Log::set_sink({}); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class UserInfoTest : public ::testing::Test {
protected:
    // The instance is static, so it is dropped here to make the next test read its own record.
    void TearDown() override { JsonDataMgr::release_instance(); }
    // The shipped tables and a player record of the given text.
    JsonDataMgr& load_with(const std::string& usr) {
        // The record has to be on disk before create_instance, since the tests expect the new
        // instance to hold it already.
        dir_.write("usr_0.bytes", NrbfStringFile::encode(usr));
        JsonDataMgr::create_instance();
        return *JsonDataMgr::inst_;
    }

    TempDataDir dir_;
};

TEST_F(UserInfoTest, ANonFiniteBestReadsAsZeroWithAWarningAndCanBeBeaten) {
    for (const char* best : {"NaN", "Infinity", "-Infinity"}) {
        SCOPED_TRACE(best);
        WarningCapture warnings;
        // The first field is gold and the second the best distance. Gold is 5 rather than 0 to
        // show that one bad field doesn't reset the others.
        JsonDataMgr& d = load_with(std::string("5,") + best + ",0,0,0,0,0,0");
        EXPECT_EQ(d.user_.best_dist(), 0.0f);
        EXPECT_EQ(d.user_.gold(), 5) << "the rest of the record is kept";
        EXPECT_NE(warnings.text().find("best distance"), std::string::npos) << warnings.text();
        // Released inside the loop so the next text is read afresh. TearDown then releases once
        // more, so a second release must be harmless.
        JsonDataMgr::release_instance();
    }
}

TEST_F(UserInfoTest, GoldSumsSaturateAtTheEndsOfTheRange) {
    UserInfo user;
    // Sums past either end stop at that end. Operands of opposite sign can't overflow, so MAX_GOLD
    // + MIN_GOLD has to come out as exactly -1 and not be clamped.
    const struct {
        int64_t start, add, sum;
    } cases[] = {
        {MAX_GOLD, 1394, MAX_GOLD},        {MAX_GOLD - 5, 10, MAX_GOLD},
        {MIN_GOLD, -100, MIN_GOLD},        {MAX_GOLD, MIN_GOLD, -1},
        {MIN_GOLD, 1000, MIN_GOLD + 1000}, {-2'000'000'000'000, 100, -1'999'999'999'900},
    };
    for (const auto& c : cases) {
        user.data_.gold_ = c.start;
        user.add_gold(c.add);
        EXPECT_EQ(user.gold(), c.sum) << c.start << " + " << c.add;
    }
}

TEST_F(UserInfoTest, LevelsOutsideTheTablesAreWarnedPlayedAsTheNearestRowAndKept) {
    // The last row number is taken from a separate manager, gone before load_with creates the real
    // one, so the test still holds when the table grows.
    const int last_speed = [] {
        JsonDataMgr tables;
        tables.preload_jsons();
        return tables.lv_speed_.row_count() - 1;
    }();
    WarningCapture warnings;
    // The fourth field is the speed level, the fifth the boost level and the eighth the player
    // level.
    JsonDataMgr& d = load_with("0,0,0,999,-1,0,0,-2147483648");
    EXPECT_NE(warnings.text().find("player level -2147483648"), std::string::npos)
        << warnings.text();
    EXPECT_NE(warnings.text().find("speed level 999"), std::string::npos) << warnings.text();
    EXPECT_NE(warnings.text().find("boost level -1"), std::string::npos) << warnings.text();
    EXPECT_EQ(d.user_.level(), std::numeric_limits<int>::min());
    // Speed level 999 uses the last row for its values, although the level itself isn't rewritten.
    EXPECT_EQ(d.user_.speed_accel_, d.lv_speed_.Getadd_accel(last_speed));
    EXPECT_EQ(d.user_.max_gear_cnt_, d.lv_obj_.Getmax_gear(0));

    // A run that reaches no new level keeps the level as read; one that does rises from row 0.
    const LevelUpResult same = PlayerProgression::apply_run(d, 10.0f);
    EXPECT_EQ(same.new_level_, std::numeric_limits<int>::min());
    EXPECT_TRUE(same.reward_skins_.empty());
    // One unit past the first row's distance is enough for a rise. The result is 1, counted from
    // row 0, and not the smallest int plus one.
    const LevelUpResult rise = PlayerProgression::apply_run(d, d.lv_obj_.Getdistance(0) + 1.0f);
    EXPECT_EQ(rise.new_level_, 1);
    // Row 0 may carry no reward, so the expected count follows the table: one skin for an id above
    // 0, otherwise none.
    EXPECT_EQ(rise.reward_skins_.size(), d.get_reward_skin_id_by_level(0) > 0 ? 1u : 0u);
    EXPECT_EQ(d.user_.level(), 1);
}

TEST_F(UserInfoTest, ALevelAboveTheTableStaysAsReadAfterARun) {
    JsonDataMgr& d = load_with("0,0,0,0,0,0,0,999");
    // Even a huge distance must not pull the level down to what the table supports. Only the row
    // lookup is clamped, as the last check shows.
    const LevelUpResult r = PlayerProgression::apply_run(d, 1.0e9f);
    EXPECT_EQ(r.new_level_, 999);
    EXPECT_TRUE(r.reward_skins_.empty());
    EXPECT_EQ(d.level_row(999), d.lv_obj_.row_count() - 1);
}

}  // namespace
