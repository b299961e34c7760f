// The payout screen driven as a player does: clicks by path, the back key, frames of game time;
// checked through its labels, the saved records and the analytics events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "core/exit_time.h"
#include "core/formula.h"
#include "core/util.h"
#include "engine/platform/clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/button.h"
#include "screens_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Opens the shared payout screen either through on_result_state, for a finished run, or through
// show_offline_reward, then clicks its buttons and compares labels, gold, events and session
// state. The saved play count picks the amount for a run: zero or below pays a fixed 1,000, and 1
// pays by distance and level. Gold is credited on the click, or after the video when doubled,
// while the close follows CLOSE_DELAY later, so the tests look at the two moments separately.
// Tests that open the screen more than once set game_state_ by hand first and compare gold against
// an earlier balance.
constexpr const char* RESULT = "Canvas/Result";
constexpr const char* COLLECT = "Canvas/Result/panel/btn_collect";
constexpr const char* DOUBLE = "Canvas/Result/panel/btn_double";

class ResultUITest : public uitest::ScreensTest {
protected:
    // The UI loads before the session exists, and events_ is emptied last so that nothing logged
    // while loading counts against a test's expected events.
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
        // wait() turns seconds into whole 0.02 s frames, so the extra 0.04 gives two frames of
        // margin past the delay. The same margin follows CLOSE_DELAY below.
        wait(ResultUI::SHOW_DELAY + 0.04);
        // A failed ASSERT here leaves only end_run; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(shown(RESULT));
    }
    // Gold as saved on disk, read back by a fresh data manager.
    int64_t saved_gold() {
        // A second manager reads the files again, so the result shows what the click wrote and not
        // what data() holds in memory.
        JsonDataMgr reread;
        reread.preload_jsons();
        return reread.user_.gold();
    }

    // Both pointers only observe: the hub comes from the loaded scene and result_ is taken from
    // the hub, so neither is freed here.
    InGameUIMgr* hub_ = nullptr;
    ResultUI* result_ = nullptr;
};

TEST_F(ResultUITest, FirstRunPaysTheFirstGameGoldAndTheNextPaysByDistance) {
    end_run(123.4f);
    EXPECT_EQ(text_at("Canvas/Result/panel/txt_info"), "YOUR RECORD <color=white>123m</color>");
    // The label keeps its colour markup in text(), while plain_text() gives the same words without
    // the tags.
    EXPECT_EQ(find("Canvas/Result/panel/txt_info")->get_component<eng::Text>()->plain_text(),
              "YOUR RECORD 123m");
    EXPECT_EQ(text_at("Canvas/Result/panel/txt_gold"), "1,000");
    EXPECT_EQ(text_at("Canvas/Result/panel/btn_double/txt_ad_gold"), "2,000");
    EXPECT_TRUE(shown("Canvas/Result/panel/run_label"));
    EXPECT_FALSE(shown("Canvas/Result/panel/offline_label"));

    click(COLLECT);
    // Memory and disk are both checked one frame after the click, before the close delay has run,
    // so the credit must not depend on the close.
    EXPECT_EQ(data().user_.gold(), 1000);
    EXPECT_EQ(saved_gold(), 1000);
    EXPECT_EQ(data().game_.tutorial_play_cnt(), 1);
    EXPECT_THAT(events_, ElementsAre("Result_Choice Choice=Collect"));
    EXPECT_EQ(session_->game_state(), eGameState::kResult);  // the close waits 1.5 s
    wait(ResultUI::CLOSE_DELAY + 0.04);
    // The close resets the run (which counts it); the reset hands back to the lobby once the
    // interstitial the close asked for is over.
    EXPECT_EQ(session_->game_state(), eGameState::kResetPlay);
    watch_video();
    EXPECT_EQ(session_->game_play_cnt(), 1);
    EXPECT_EQ(session_->game_state(), eGameState::kReady);
    EXPECT_FALSE(hub_->last_menu_ui_);

    // The second paid run uses the distance formula at the player's level.
    session_->game_state_ = eGameState::kResult;
    const int32_t expected = Formula::gold_by_dist(data().lv_obj_.Getcurrency(0), 480.0f);
    // If the formula happened to give 1000 too, the checks below could not tell distance pay from
    // the first-game gift.
    ASSERT_NE(expected, 1000);
    end_run(480.0f);
    EXPECT_EQ(text_at("Canvas/Result/panel/txt_gold"), Util::GetDisplayGoldBeginM(expected, false));
    click(COLLECT);
    EXPECT_EQ(saved_gold(), 1000 + expected);
    EXPECT_EQ(data().game_.tutorial_play_cnt(), 1);
}

TEST_F(ResultUITest, BackDuringTheDelayUnregistersTheScreenAndCollectsNothing) {
    hub_->on_result_state(300.0f);
    // After a single frame the screen is already registered as the back target although it is
    // still hidden; this is the window the test is about.
    frame();
    EXPECT_EQ(hub_->last_menu_ui_.get(), result_);
    EXPECT_FALSE(shown(RESULT));
    back();
    EXPECT_FALSE(hub_->last_menu_ui_);
    // No margin is needed here: the frame() and back() above have already used two frames of the
    // delay.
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
        // Steps after the first choice are meant to have no effect: a further back or button press
        // must add neither gold nor an event. In the last case the video pays 2 x 1000, and the
        // back, collect and double that follow change nothing.
        std::vector<const char*> steps;  // "back" or a button path
        int64_t gold;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"back twice", {"back", "back"}, 1000, {"Result_Choice Choice=Collect"}},
        {"collect then back", {COLLECT, "back", COLLECT}, 1000, {"Result_Choice Choice=Collect"}},
        {"double then back",
         {DOUBLE, "watch", "back", COLLECT, DOUBLE},
         2000,
         {"Result_Choice Choice=Double", "Result_Ads_Complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t before = data().user_.gold();
        const int32_t runs_before = session_->game_play_cnt();
        // A zero count makes each case pay the fixed 1000, whatever the case before it left
        // behind.
        data().game_.set_tutorial_play_cnt(0);
        session_->game_state_ = eGameState::kResult;
        session_->is_double_reward_ = false;
        events_.clear();
        end_run(50.0f);
        for (const char* step : c.steps) {
            if (std::string(step) == "back") {
                back();
            } else if (std::string(step) == "watch") {
                watch_video();
            } else {
                click(step);
            }
        }
        EXPECT_EQ(data().user_.gold() - before, c.gold);
        EXPECT_EQ(events_, c.events);
        EXPECT_EQ(session_->is_double_reward_, c.gold == 2000);
        EXPECT_EQ(hub_->last_menu_ui_.get(), result_);  // registered until the close
        wait(ResultUI::CLOSE_DELAY + 0.04);
        watch_video();  // the interstitial the close asked for, when the countdown allows one
        EXPECT_FALSE(hub_->last_menu_ui_);
        EXPECT_EQ(session_->game_play_cnt(), runs_before + 1);
        EXPECT_EQ(session_->game_state(), eGameState::kReady);
        // Compared again after the close, since closing and resetting the run must not pay a
        // second time.
        EXPECT_EQ(data().user_.gold() - before, c.gold);
        result_->hide_result();
    }
}

TEST_F(ResultUITest, OfflineRewardShowsAtOnceAndClosesIntoTheGoldCountUp) {
    session_->game_state_ = eGameState::kReady;
    data().user_.add_gold(400);
    // This first refresh sets the panel's starting figure to 400. Without it the later refresh
    // would be the first one, which shows the gold at once instead of counting up.
    hub_->update_top_ui_info();
    hub_->show_offline_reward(250);
    // Checked without a wait, because an offline reward skips the delay that a run's result has.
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
    // A non-zero end time means the count is still running; it goes back to zero when the count
    // finishes.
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
    // The click only logs the choice and starts the video; 2 x 21 = 42 arrives when the video is
    // over.
    EXPECT_EQ(data().user_.gold(), 0) << "paid once the video is watched";
    watch_video();
    EXPECT_EQ(data().user_.gold(), 42);
    EXPECT_THAT(events_,
                ElementsAre("Offline_Rewards_Choice Choice=Double", "Offline_Ads_Complete"));
    EXPECT_FALSE(find(DOUBLE)->get_component<eng::Button>()->interactable());
    EXPECT_FALSE(find(COLLECT)->get_component<eng::Button>()->interactable());
}

TEST_F(ResultUITest, ATamperedRunCountPaysTheFirstGameGoldOnce) {
    for (const int count : {-5, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(count);
        data().game_.set_tutorial_play_cnt(count);
        session_->game_state_ = eGameState::kResult;
        const int64_t before = data().user_.gold();
        end_run(100.0f);
        click(COLLECT);
        EXPECT_EQ(data().user_.gold() - before, 1000);
        // The count is set to 1, not stepped up from its old value: -5 + 1 would still be negative
        // and would pay the gift again.
        EXPECT_EQ(data().game_.tutorial_play_cnt(), 1);
        wait(ResultUI::CLOSE_DELAY + 0.04);

        session_->game_state_ = eGameState::kResult;
        end_run(100.0f);
        click(COLLECT);
        // 1100 is the 1000 gift plus 100 gold for 100 m at the starting level.
        EXPECT_EQ(data().user_.gold() - before, 1100) << "the second run pays by distance";
        wait(ResultUI::CLOSE_DELAY + 0.04);
    }
}

TEST_F(ResultUITest, RunGoldUsesTheLevelsFractionalBonusAndTheNearestRowOfATamperedLevel) {
    // With one run already counted the gift is out of the way, and as no case collects, the count
    // stays at 1 throughout.
    data().game_.set_tutorial_play_cnt(1);
    const struct {
        int level;
        float dist;
        const char* gold;
    } cases[] = {
        {1, 1000.0f, "1,380"},  // +1.5 %: 1.015 x 1000 x 1.36 = 1380.4
        {3, 500.0f, "606"},     // +4.5 %: 1.045 x 500 x 1.16 = 606.1
        {-1, 1000.0f, "1,360"}, {std::numeric_limits<int>::min(), 1000.0f, "1,360"},
        {999, 100.0f, "173"},  // the last row's +73.5 %: 173.5, the fraction dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        data().user_.set_level(c.level);
        session_->game_state_ = eGameState::kResult;
        end_run(c.dist);
        EXPECT_EQ(text_at("Canvas/Result/panel/txt_gold"), c.gold);
        result_->hide_result();
        // The nearest row is used only for the lookup; the stored level must not be rewritten to
        // fit the table.
        EXPECT_EQ(data().user_.level(), c.level) << "shown and kept as read";
    }
}

TEST_F(ResultUITest, TheDoubledAmountShowsWhatIsCreditedAtTheTopOfTheRange) {
    // Held in 64 bits so that 2 * top, 4294967294, can be computed and compared without overflow.
    const int64_t top = std::numeric_limits<int32_t>::max();
    session_->game_state_ = eGameState::kReady;
    hub_->show_offline_reward(top);
    EXPECT_EQ(text_at("Canvas/Result/panel/txt_gold"), Util::GetDisplayGoldBeginM(top, false));
    EXPECT_EQ(text_at("Canvas/Result/panel/btn_double/txt_ad_gold"),
              Util::GetDisplayGoldBeginM(2 * top, false));
    click(DOUBLE);
    watch_video();
    EXPECT_EQ(data().user_.gold(), 2 * top);

    // A run too long for 32 bits pays the most there is, not the most negative.
    data().game_.set_tutorial_play_cnt(1);
    session_->game_state_ = eGameState::kResult;
    // The doubled reward has been paid but its 1.5 s close is still pending, so the screen is put
    // away by hand before the run opens it again.
    result_->hide_result();
    end_run(1.0e7f);
    EXPECT_EQ(result_->gold_for_reward_, top);
    EXPECT_EQ(text_at("Canvas/Result/panel/btn_double/txt_ad_gold"),
              Util::GetDisplayGoldBeginM(2 * top, false));
}

TEST_F(ResultUITest, AnOfflineRewardSurvivesLeavingAgainAndKeepsTheFirstRunGift) {
    // Preferences are cleared here and again at the end, so no exit time or waiting reward passes
    // between this test and others.
    eng::PlayerPrefs::reset_for_tests();
    const int64_t hour_ago = eng::Clock::local_now_ticks() - 3600 * eng::Clock::TICKS_PER_SECOND;
    eng::PlayerPrefs::set_string(InGameMgr::EXIT_TIME_KEY, ExitTime::format(hour_ago));
    // Back in the middle of a run: the reward waits for the lobby; the player leaves again.
    session_->game_state_ = eGameState::kPlay;
    session_->on_application_focus(true);
    frames(2);
    // Leaving and returning at once would earn next to nothing by itself, so the hour earned on
    // the first return has to be kept and not replaced.
    session_->on_application_focus(false);
    session_->on_application_focus(true);
    frames(2);
    EXPECT_FALSE(shown(RESULT));

    // Entering the lobby state is what releases the waiting reward; two frames are enough for the
    // screen to appear.
    session_->game_state_ = eGameState::kReady;
    frames(2);
    ASSERT_TRUE(shown(RESULT));
    EXPECT_TRUE(result_->is_offline());
    const int32_t cap = static_cast<int32_t>(data().user_.offline_gold_);
    EXPECT_EQ(result_->gold_for_reward_, cap) << "a whole hour away pays the cap";
    click(COLLECT);
    EXPECT_EQ(saved_gold(), cap);
    EXPECT_FALSE(eng::PlayerPrefs::has_key(InGameMgr::OFFLINE_GOLD_KEY)) << "paid once";
    wait(ResultUI::CLOSE_DELAY + 0.04);

    // Offline gold is no run: the first run still pays its gift.
    EXPECT_EQ(data().game_.tutorial_play_cnt(), 0);
    session_->game_state_ = eGameState::kResult;
    end_run(100.0f);
    EXPECT_EQ(text_at("Canvas/Result/panel/txt_gold"), "1,000");
    eng::PlayerPrefs::reset_for_tests();
}

}  // namespace
