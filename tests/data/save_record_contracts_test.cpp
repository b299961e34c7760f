// Fields the game writes into the records keep their ranges: a broken write stops a debug build,
// and in release leaves the record, in memory and on disk, as it was.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "data/json_data_mgr.h"
#include "data/nrbf_string_file.h"
#include "data_test_support.h"
#include "support/contract_check.h"

using test::falls_back_after;

namespace {

// Saves a known good state and keeps its bytes, so that a test can try one forbidden write and
// then compare both the record and a new save with them.
class SaveRecordContractsTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_device_locale("en_US.UTF-8");
        JsonDataMgr::create_instance();
        mgr_ = JsonDataMgr::inst_.get();
        // These values differ from a new record's, so a refused write that fell back to defaults
        // would show. The skin is added before it is selected because only an owned skin can be.
        mgr_->user_.set_best_dist(250.0f);
        mgr_->game_.add_skin(4);
        mgr_->game_.set_select_skin(4);
        ASSERT_TRUE(mgr_->user_.save_user_info());
        ASSERT_TRUE(mgr_->game_.save_game_info());
        usr_ = dir_.read("usr_0.bytes");
        game_ = dir_.read("game_0.bytes");
    }
    void TearDown() override { JsonDataMgr::release_instance(); }

    // The write was refused: the record and its saved bytes are what SetUp left.
    void expect_records_kept() {
        // A NaN that got in would fail here too, as it equals nothing.
        EXPECT_EQ(mgr_->user_.best_dist(), 250.0f);
        EXPECT_EQ(mgr_->game_.select_skin(), 4);
        EXPECT_EQ(mgr_->game_.skin_list(), (std::vector<int>{1, 4}));
        // Saving again brings out a bad value that reached the record but is not among the fields
        // compared above.
        ASSERT_TRUE(mgr_->user_.save_user_info());
        ASSERT_TRUE(mgr_->game_.save_game_info());
        EXPECT_EQ(dir_.read("usr_0.bytes"), usr_);
        EXPECT_EQ(dir_.read("game_0.bytes"), game_);
    }

    TempDataDir dir_;
    // Borrowed from inst_; it dangles once TearDown releases the instance.
    JsonDataMgr* mgr_ = nullptr;
    std::string usr_;
    std::string game_;
};

}  // namespace

TEST_F(SaveRecordContractsTest, ABestDistanceIsAFiniteDistance) {
    struct Case {
        float value;
        const char* shown;
    };
    for (const Case c : {Case{std::numeric_limits<float>::quiet_NaN(), "nan"},
                         Case{std::numeric_limits<float>::infinity(), "inf"}, Case{-3.0f, "-3"}}) {
        SCOPED_TRACE(c.shown);
        // The records are checked only when the call returns and the program goes on; where the
        // broken contract stops the build there is no later state to look at.
        if (falls_back_after([&] { mgr_->user_.set_best_dist(c.value); },
                             std::string("best distance ") + c.shown + " is not a distance")) {
            expect_records_kept();
        }
    }
}

TEST_F(SaveRecordContractsTest, OnlyAnOwnedSkinOrRandomIsSelected) {
    if (falls_back_after([&] { mgr_->game_.set_select_skin(7); }, "skin 7 is not owned")) {
        expect_records_kept();
    }
    // -1 is not in the skin list but stands for the random choice, so it passes the ownership
    // rule.
    mgr_->game_.set_select_skin(-1);
    EXPECT_EQ(mgr_->game_.select_skin(), -1);
}

TEST_F(SaveRecordContractsTest, OnlyASkinIdIsAdded) {
    // Starts as true so that the false below can only come from add_skin.
    bool added = true;
    if (falls_back_after([&] { added = mgr_->game_.add_skin(0); }, "0 is not a skin id")) {
        EXPECT_FALSE(added);
        expect_records_kept();
    }
}
