// The payout screen driven as a player does: clicks by path, the back key, frames of game time;
// checked through its labels, the saved records and the analytics events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/formula.h"
#include "core/util.h"
#include "engine/ui/button.h"
#include "screens_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* RESULT = "Canvas/Result";
constexpr const char* COLLECT = "Canvas/Result/panel/btn_collect";
constexpr const char* DOUBLE = "Canvas/Result/panel/btn_double";

class ResultUITest : public uitest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        hub_ = load_ui();
        make_session(eGameState::kResult);
        ASSERT_NE(hub_, nullptr);
        result_ = hub_->result_.get();
        ASSERT_NE(result_, nullptr);
        events_.clear();
    }

    // The end of a run: the hub opens the screen, which shows after its delay.
    void end_run(float dist) {
        hub_->on_result_state(dist);
        wait(ResultUI::SHOW_DELAY + 0.04);
        ASSERT_TRUE(shown(RESULT));
    }
    // Gold as saved on disk, read back by a fresh data manager.
    int64_t saved_gold() {
        JsonDataMgr reread;
        reread.preload_jsons();
        return reread.user_.gold();
    }

    InGameUIMgr* hub_ = nullptr;
    ResultUI* result_ = nullptr;
};

TEST_F(ResultUITest, FirstRunPaysTheFirstGameGoldAndTheNextPaysByDistance) {
    end_run(123.4f);
    EXPECT_EQ(text_at("Canvas/Result/panel/txt_info"), "YOUR RECORD <color=white>123m</color>");
    EXPECT_EQ(find("Canvas/Result/panel/txt_info")->get_component<eng::Text>()->plain_text(),
              "YOUR RECORD 123m");
    EXPECT_EQ(text_at("Canvas/Result/panel/txt_gold"), "1,000");
    EXPECT_EQ(text_at("Canvas/Result/panel/btn_double/txt_ad_gold"), "2,000");
    EXPECT_TRUE(shown("Canvas/Result/panel/run_label"));
    EXPECT_FALSE(shown("Canvas/Result/panel/offline_label"));

    click(COLLECT);
    EXPECT_EQ(data().user_.gold(), 1000);
    EXPECT_EQ(saved_gold(), 1000);
    EXPECT_EQ(data().game_.tutorial_play_cnt(), 1);
    EXPECT_THAT(events_, ElementsAre("Result_Choice Choice=Collect"));
    EXPECT_EQ(session_->game_state(), eGameState::kResult);  // the close waits 1.5 s
    wait(ResultUI::CLOSE_DELAY + 0.04);
    // The close resets the run (which counts it) and the reset hands back to the lobby a frame
    // later.
    EXPECT_EQ(session_->game_play_cnt(), 1);
    EXPECT_EQ(session_->game_state(), eGameState::kReady);
    EXPECT_FALSE(hub_->last_menu_ui_);

    // The second paid run uses the distance formula at the player's level.
    session_->game_state_ = eGameState::kResult;
    const int32_t currency = static_cast<int32_t>(data().lv_obj_.Getcurrency(0));
    const int32_t expected = Formula::gold_by_dist(currency, 480.0f);
    ASSERT_NE(expected, 1000);
    end_run(480.0f);
    EXPECT_EQ(text_at("Canvas/Result/panel/txt_gold"), Util::GetDisplayGoldBeginM(expected, false));
    click(COLLECT);
    EXPECT_EQ(saved_gold(), 1000 + expected);
    EXPECT_EQ(data().game_.tutorial_play_cnt(), 1);
}

TEST_F(ResultUITest, BackDuringTheDelayUnregistersTheScreenAndCollectsNothing) {
    hub_->on_result_state(300.0f);
    frame();
    EXPECT_EQ(hub_->last_menu_ui_.get(), result_);
    EXPECT_FALSE(shown(RESULT));
    back();
    EXPECT_FALSE(hub_->last_menu_ui_);
    wait(ResultUI::SHOW_DELAY);
    EXPECT_TRUE(shown(RESULT));  // visible, but no longer the back-key target
    back();
    EXPECT_EQ(data().user_.gold(), 0);
    EXPECT_THAT(events_, IsEmpty());
    EXPECT_TRUE(find(COLLECT)->get_component<eng::Button>()->interactable());
}

TEST_F(ResultUITest, EveryWayOfClosingCreditsOnce) {
    struct Case {
        const char* name;
        std::vector<const char*> steps;  // "back" or a button path
        int64_t gold;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"back twice", {"back", "back"}, 1000, {"Result_Choice Choice=Collect"}},
        {"collect then back", {COLLECT, "back", COLLECT}, 1000, {"Result_Choice Choice=Collect"}},
        {"double then back",
         {DOUBLE, "back", COLLECT, DOUBLE},
         2000,
         {"Result_Choice Choice=Double", "Result_Ads_Complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t before = data().user_.gold();
        const int32_t runs_before = session_->game_play_cnt();
        data().game_.set_tutorial_play_cnt(0);
        session_->game_state_ = eGameState::kResult;
        session_->is_double_reward_ = false;
        events_.clear();
        end_run(50.0f);
        for (const char* step : c.steps) {
            if (std::string(step) == "back") {
                back();
            } else {
                click(step);
            }
        }
        EXPECT_EQ(data().user_.gold() - before, c.gold);
        EXPECT_EQ(events_, c.events);
        EXPECT_EQ(session_->is_double_reward_, c.gold == 2000);
        EXPECT_EQ(hub_->last_menu_ui_.get(), result_);  // registered until the close
        wait(ResultUI::CLOSE_DELAY + 0.04);
        EXPECT_FALSE(hub_->last_menu_ui_);
        EXPECT_EQ(session_->game_play_cnt(), runs_before + 1);
        EXPECT_EQ(session_->game_state(), eGameState::kReady);
        EXPECT_EQ(data().user_.gold() - before, c.gold);
        result_->hide_result();
    }
}

TEST_F(ResultUITest, OfflineRewardShowsAtOnceAndClosesIntoTheGoldCountUp) {
    session_->game_state_ = eGameState::kReady;
    data().user_.add_gold(400);
    hub_->update_top_ui_info();
    hub_->show_offline_reward(250);
    EXPECT_TRUE(shown(RESULT));
    EXPECT_EQ(hub_->last_menu_ui_.get(), result_);
    EXPECT_EQ(text_at("Canvas/Result/panel/txt_info"), "YOU EARNED WHILE OFFLINE");
    EXPECT_EQ(text_at("Canvas/Result/panel/txt_gold"), "250");
    EXPECT_EQ(text_at("Canvas/Result/panel/btn_double/txt_ad_gold"), "500");
    EXPECT_TRUE(shown("Canvas/Result/panel/offline_label"));
    EXPECT_FALSE(shown("Canvas/Result/panel/run_label"));

    click(COLLECT);
    EXPECT_THAT(events_, ElementsAre("Offline_Rewards_Choice Choice=Collect"));
    EXPECT_EQ(saved_gold(), 650);
    wait(ResultUI::CLOSE_DELAY + 0.04);
    EXPECT_FALSE(shown(RESULT));
    EXPECT_FALSE(hub_->last_menu_ui_);
    EXPECT_EQ(session_->game_state(), eGameState::kReady);
    // The top panel counts up from what it showed to the new amount.
    const TopPannelUI* top = hub_->top_.get();
    EXPECT_NE(top->gold_produce_end_, 0.0f);
    EXPECT_EQ(top->current_gold_, 400);
    EXPECT_EQ(top->target_gold_, 650);
    EXPECT_LT(std::stoll(text_at("Canvas/Top/gold/txt_gold")), 650);
    wait(TopPannelUI::GOLD_PRODUCE_TOTAL_TIME + 0.04);
    EXPECT_EQ(text_at("Canvas/Top/gold/txt_gold"), "650");
}

TEST_F(ResultUITest, DoubledOfflineRewardLogsTheOfflineEvents) {
    session_->game_state_ = eGameState::kReady;
    hub_->show_offline_reward(21);
    click(DOUBLE);
    EXPECT_EQ(data().user_.gold(), 42);
    EXPECT_THAT(events_,
                ElementsAre("Offline_Rewards_Choice Choice=Double", "Offline_Ads_Complete"));
    EXPECT_FALSE(find(DOUBLE)->get_component<eng::Button>()->interactable());
    EXPECT_FALSE(find(COLLECT)->get_component<eng::Button>()->interactable());
}

}  // namespace
