// The settings, pause, quit and review dialogs and the developer panel on the packaged scene's
// UI: clicks by path, the back key and frames of game time; checked through what is shown, the
// time scale, the saved records and the analytics events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/settings.h"
#include "engine/time/time.h"
#include "screens_fixture.h"
#include "ui/boat_item_ui_data.h"
#include "ui/boat_scroll_ui.h"
#include "ui/boat_select_ui.h"
#include "ui/cheat_ui.h"
#include "ui/pause_dlg.h"
#include "ui/review_dlg.h"
#include "ui/setting_dlg.h"
#include "ui/store_page.h"

namespace {

using ::testing::ElementsAre;

constexpr double OPENING = 0.7 + 0.04;  // s: the bounce-in, and a frame to spare

// Fixture for the dialog tests. Settings, the URL opener and the time scale belong to the whole
// process rather than to a test object, so they are set up and put back around each test. Tests
// read live state through the hub and session, and saved state through saved_records().
class DialogsTest : public uitest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Cleared before the UI is loaded, so a test begins with no store id and no developer
        // panel unless it sets them itself.
        eng::Settings::clear();
        // Store links are recorded instead of launched. Returning true tells the caller that the
        // link was opened.
        eng::Application::set_url_opener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        eng::Settings::clear();
        // A test may end with the pause dialog still open, and a scale left at 0 would freeze game
        // time for the next test.
        eng::Time::set_time_scale(1.0f);
        ScreensTest::TearDown();
    }

    // Records as saved on disk, read back by a fresh data manager.
    static std::unique_ptr<JsonDataMgr> saved_records() {
        // This manager is separate from the one behind data(), so it sees only what reached the
        // disk. A change made in memory and never saved does not show up here.
        auto reread = std::make_unique<JsonDataMgr>();
        reread->preload_jsons();
        return reread;
    }

    std::vector<std::string> opened_;
};

// ---- pause ----

TEST_F(DialogsTest, PauseHoldsTheTimeScaleUntilAClosePastTheOpening) {
    InGameUIMgr* hub = load_ui();
    // In kPlay, as in kInputEnd, the back key opens the pause dialog; in the states outside a run
    // it opens quit.
    make_session(eGameState::kPlay);
    back();
    ASSERT_TRUE(shown("Canvas/Pause"));
    EXPECT_EQ(eng::Time::time_scale(), 0.0f);
    EXPECT_THAT(events_, ElementsAre("Click_Pause"));

    // During the opening neither the back key nor home does anything.
    back();
    click("Canvas/Pause/panel/btn_home");
    EXPECT_TRUE(shown("Canvas/Pause"));
    EXPECT_EQ(eng::Time::time_scale(), 0.0f);
    // The ignored press must also leave the dialog registered with the hub, or the later back
    // press would have nothing to close.
    EXPECT_EQ(hub->last_menu_ui_.get(), hub->pause_dlg_.get());
    EXPECT_EQ(session_->game_state(), eGameState::kPlay);

    // The time scale is 0 here, so the opening has to run to its end without scaled time;
    // otherwise the dialog could never be closed.
    wait(OPENING);
    back();
    EXPECT_FALSE(shown("Canvas/Pause"));
    EXPECT_EQ(eng::Time::time_scale(), 1.0f);
    EXPECT_FALSE(hub->last_menu_ui_);
    // No resume event and no second pause from the close.
    EXPECT_THAT(events_, ElementsAre("Click_Pause"));
}

TEST_F(DialogsTest, AClosedPauseTakesOneBackPressThenThePressAfterPausesAgain) {
    InGameUIMgr* hub = load_ui();
    make_session(eGameState::kInputEnd);
    back();
    wait(OPENING);
    click("Canvas/Pause/panel/btn_resume");
    EXPECT_EQ(eng::Time::time_scale(), 1.0f);
    // Closing by the button leaves the dialog registered as the last menu, unlike closing by the
    // back key, which clears it.
    EXPECT_EQ(hub->last_menu_ui_.get(), hub->pause_dlg_.get());

    // This press goes to the dialog that is already closed: it only clears the registration, and a
    // new pause needs one more press.
    back();
    EXPECT_FALSE(shown("Canvas/Pause"));
    EXPECT_FALSE(hub->last_menu_ui_);
    back();
    EXPECT_TRUE(shown("Canvas/Pause"));
    // The resume button logs its choice, while the press that was used up logs nothing; so two
    // pauses and one resume give three events.
    EXPECT_THAT(events_,
                ElementsAre("Click_Pause", "Pause_Choice PauseChoice=Resume", "Click_Pause"));
}

TEST_F(DialogsTest, ASceneTornDownWhilePausedLeavesTimeRunning) {
    load_ui();
    make_session(eGameState::kPlay);
    back();
    ASSERT_EQ(eng::Time::time_scale(), 0.0f);
    // Neither a button nor the back key closes the dialog here, so removing the object must itself
    // restore the scale.
    eng::destroy(find("Canvas/Pause"));
    frame();
    EXPECT_EQ(eng::Time::time_scale(), 1.0f);
}

// ---- quit, and the back key outside a run ----

TEST_F(DialogsTest, BackOpensQuitEverywhereButARunAndTheNextPressClosesIt) {
    InGameUIMgr* hub = load_ui();
    make_session(eGameState::kReady);
    for (eGameState state : {eGameState::kReady, eGameState::kResult, eGameState::kError}) {
        SCOPED_TRACE(static_cast<int>(state));
        // The state is written straight into the field, so one session can visit states that it
        // would otherwise reach only by playing.
        session_->game_state_ = state;
        back();
        EXPECT_TRUE(shown("Canvas/Quit"));
        EXPECT_FALSE(shown("Canvas/Pause"));
        wait(OPENING);
        back();
        EXPECT_FALSE(shown("Canvas/Quit"));
        // Were the closed dialog still registered, the next round's back press would go to it
        // instead of opening quit.
        EXPECT_FALSE(hub->last_menu_ui_);
    }
    back();
    wait(OPENING);
    click("Canvas/Quit/panel/btn_close");
    EXPECT_FALSE(shown("Canvas/Quit"));
    EXPECT_FALSE(eng::Application::quit_requested());
}

TEST_F(DialogsTest, QuitYesSavesBothRecordsAndAsksTheApplicationToEnd) {
    load_ui();
    make_session(eGameState::kReady);
    back();
    // Added after the dialog opened, so the yes button has to do the saving. A new player starts
    // with no gold, hence exactly 77 on disk.
    data().user_.add_gold(77);  // a change not saved yet
    click("Canvas/Quit/panel/btn_yes");
    EXPECT_TRUE(eng::Application::quit_requested());
    EXPECT_EQ(saved_records()->user_.gold(), 77);
}

// ---- settings ----

TEST_F(DialogsTest, SettingsShowTheVersionAndThisPlatformsGroup) {
    load_ui();
    click("Canvas/Lobby/btn_setting");
    EXPECT_EQ(text_at("Canvas/Setting/panel/txt_ver"), "VER : " + eng::Application::version());
    // Ties the version to the build's own define; the label check above would also pass if label
    // and application shared a wrong value.
    EXPECT_EQ(eng::Application::version(), SKIFFRUN_VERSION);
    EXPECT_TRUE(shown("Canvas/Setting/panel/android_group"));
    EXPECT_FALSE(shown("Canvas/Setting/panel/ios_group"));
    EXPECT_TRUE(shown("Canvas/Setting/panel/sound/opt_on"));
    EXPECT_FALSE(shown("Canvas/Setting/panel/sound/opt_off"));
}

TEST_F(DialogsTest, SwitchesAreSavedAtOnceAndFlipBack) {
    load_ui();
    click("Canvas/Lobby/btn_setting");
    // The visible option shows the current state and tapping it flips the switch: opt_on is tapped
    // to turn the sound off.
    click("Canvas/Setting/panel/sound/opt_on");
    click("Canvas/Setting/panel/vibration/opt_on");
    EXPECT_TRUE(shown("Canvas/Setting/panel/sound/opt_off"));
    EXPECT_TRUE(shown("Canvas/Setting/panel/vibration/opt_off"));
    EXPECT_TRUE(saved_records()->game_.is_sound_off());
    EXPECT_TRUE(saved_records()->game_.is_vivarate_off());

    click("Canvas/Setting/panel/sound/opt_off");
    EXPECT_TRUE(shown("Canvas/Setting/panel/sound/opt_on"));
    EXPECT_FALSE(saved_records()->game_.is_sound_off());
    // Only the sound was switched back, so the vibration record must keep its own value when the
    // game record is saved again.
    EXPECT_TRUE(saved_records()->game_.is_vivarate_off());
}

TEST_F(DialogsTest, RateUsOpensTheStorePageOnlyWithASafeConfiguredId) {
    load_ui();
    click("Canvas/Lobby/btn_setting");
    click("Canvas/Setting/panel/btn_review");
    EXPECT_TRUE(opened_.empty());  // no store id configured

    eng::Settings::set(StorePage::PACKAGE_ID_SETTING, "com.studio.skiffrun");
    click("Canvas/Setting/panel/btn_review");
    // An id with spaces and shell punctuation must be refused before it becomes part of a link.
    eng::Settings::set(StorePage::PACKAGE_ID_SETTING, "x; rm -rf /");
    click("Canvas/Setting/panel/btn_review");
    EXPECT_THAT(opened_, ElementsAre("market://details?id=com.studio.skiffrun"));
    // Each tap is logged whether or not a page opens: three taps, three events, one link.
    EXPECT_THAT(events_, ElementsAre("Click_Rateus", "Click_Rateus", "Click_Rateus"));
}

TEST_F(DialogsTest, GamesServiceButtonsSignInFirstAndOpenNothingWhenThatFails) {
    load_ui();
    click("Canvas/Lobby/btn_setting");
    click("Canvas/Setting/panel/android_group/btn_achievements");
    click("Canvas/Setting/panel/android_group/btn_leader_boards");
    // Sign-in does not succeed in this setup. The buttons must then leave the settings open and
    // log no error.
    EXPECT_FALSE(HLY_Helper::Instance()->isLoginGPGS_AGC);
    EXPECT_TRUE(shown("Canvas/Setting"));
    EXPECT_TRUE(errors_.empty());
}

// ---- review ----

struct ReviewAnswer {
    // Object name under the review panel, also used as the suffix of the test's name.
    const char* button;
    // Expected value of the saved review flag; false leaves the question unanswered.
    bool answered;
    bool opens_store;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReviewAnswer. Without it a failure prints the struct's raw bytes.
void PrintTo(const ReviewAnswer& c, std::ostream* os) {
    *os << c.button;
}

class ReviewAnswerTest : public DialogsTest, public ::testing::WithParamInterface<ReviewAnswer> {};

TEST_P(ReviewAnswerTest, TheQuestionComesAtTheConfiguredPlayCountAndYesOrNoSticks) {
    const ReviewAnswer c = GetParam();
    eng::Settings::set(StorePage::PACKAGE_ID_SETTING, "com.studio.skiffrun");
    data().config_ = {{"Review", 1}};
    load_ui();
    // The play count equals the configured 1, and both are in place before the single frame in
    // which the session leaves kResetPlay for kReady and asks the question.
    make_session(eGameState::kResetPlay)->game_play_cnt_ = 1;
    frame();
    ASSERT_TRUE(shown("Canvas/Review"));
    EXPECT_EQ(session_->game_state(), eGameState::kReady);
    wait(OPENING);
    click(std::string("Canvas/Review/panel/") + c.button);
    EXPECT_FALSE(shown("Canvas/Review"));
    EXPECT_EQ(saved_records()->game_.is_review(), c.answered);
    EXPECT_EQ(opened_.size(), c.opens_store ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReviewAnswerTest,
                         ::testing::Values(ReviewAnswer{"btn_yes", true, true},
                                           ReviewAnswer{"btn_no", true, false},
                                           ReviewAnswer{"btn_later", false, false}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(DialogsTest, BackOnTheReviewWaitsForTheOpeningAndCountsAsLater) {
    InGameUIMgr* hub = load_ui();
    // Opened directly, without the play count or a session, because only the closing matters here.
    hub->review_dlg()->show_dlg();
    back();
    EXPECT_TRUE(shown("Canvas/Review"));
    wait(OPENING);
    back();
    EXPECT_FALSE(shown("Canvas/Review"));
    EXPECT_FALSE(saved_records()->game_.is_review());
}

// ---- developer panel ----

TEST_F(DialogsTest, CheatPanelIsHiddenInTheShippedConfiguration) {
    load_ui();
    EXPECT_FALSE(shown("Canvas/Lobby/Cheat"));
    EXPECT_TRUE(shown("Canvas/Lobby/btn_setting"));
}

TEST_F(DialogsTest, CheatPanelOpensWhenTheSettingTurnsItOn) {
    // Set before load_ui, since the panel is expected to be there as soon as the UI is loaded.
    eng::Settings::set(CheatUI::ENABLE_SETTING, "1");
    load_ui();
    EXPECT_TRUE(shown("Canvas/Lobby/Cheat/btn_open"));
    EXPECT_FALSE(shown("Canvas/Lobby/Cheat/group"));
    click("Canvas/Lobby/Cheat/btn_open");
    EXPECT_TRUE(shown("Canvas/Lobby/Cheat/group"));
}

TEST_F(DialogsTest, CheatLevelJumpsStayInsideTheLevelTable) {
    eng::Settings::set(CheatUI::ENABLE_SETTING, "1");
    InGameUIMgr* hub = load_ui();
    CheatUI& cheat = *hub->cheat_;
    const int rows = data().lv_obj_.row_count();
    ASSERT_GT(rows, 2);

    // The argument is a step from the current level, not a target. With 10 rows the levels are 0
    // to 9, so from level 0 both -1 and 10 fall outside and are refused, not clamped.
    cheat.on_btn_level_up(-1);  // below level 0: nothing
    cheat.on_btn_level_up(rows);
    EXPECT_EQ(data().user_.level(), 0);

    ASSERT_NE(hub->boat_selector(), nullptr);
    // The tiles must exist before the jump, because the checks below expect the unlocks to change
    // them.
    hub->boat_selector()->initialize_skin_list();  // the skin grid, as the session builds it
    cheat.on_btn_level_up(rows - 1);  // to the last row, with every reward skin on the way
    EXPECT_EQ(saved_records()->user_.level(), rows - 1);
    // Kept in a variable because owned refers into it; a temporary would be destroyed at the end
    // of the statement and leave the reference dangling.
    const auto after_jump = saved_records();
    const auto& owned = after_jump->game_.skin_list();
    // A level's reward is earned by leaving that level, so the last row's is not expected. With 10
    // rows the jump ends at level 9 and levels 0 to 8 are checked.
    for (int lv = 0; lv < rows - 1; ++lv) {
        const int skin = data().get_reward_skin_id_by_level(lv);
        // An id of 0 or less means that the level gives no skin.
        if (skin <= 0) continue;
        EXPECT_NE(std::find(owned.begin(), owned.end(), skin), owned.end()) << "level " << lv;
    }
    // The skin window knows them too: the first reward skin's tile is owned and marked new.
    BoatScrollUI* grid = hub->boat_selector()->scroll_ui_.get();
    ASSERT_NE(grid, nullptr);
    const int first_reward = data().get_reward_skin_id_by_level(0);
    // Searched by skin id, so the check does not depend on the tile's position in the grid.
    const auto tile = std::find_if(grid->item_list_.begin(), grid->item_list_.end(),
                                   [&](const auto& t) { return t->skin_id_ == first_reward; });
    ASSERT_NE(tile, grid->item_list_.end());
    EXPECT_TRUE((*tile)->is_enabled());
    ASSERT_NE((*tile)->new_boat_marker(), nullptr);
    EXPECT_TRUE((*tile)->new_boat_marker()->active_self());
    const size_t skins = data().game_.skin_list().size();
    // The same step with its sign reversed returns to level 0; the number of skins must match the
    // count taken before it.
    cheat.on_btn_level_up(-(rows - 1));  // back down keeps the skins
    EXPECT_EQ(saved_records()->user_.level(), 0);
    EXPECT_EQ(saved_records()->game_.skin_list().size(), skins);
}

TEST_F(DialogsTest, CheatUpgradeDownStopsAtZeroAndBestScoreClears) {
    eng::Settings::set(CheatUI::ENABLE_SETTING, "1");
    InGameUIMgr* hub = load_ui();
    data().user_.set_boost_lv(1);
    data().user_.set_best_dist(420.0f);
    hub->cheat_->on_btn_boost_down();
    // The first press takes the boost from 1 to 0, and the second must leave it at 0 rather than
    // store -1.
    hub->cheat_->on_btn_boost_down();
    hub->cheat_->on_btn_best_score_del();
    // The starting values were set only in memory, so reading zeros from disk shows the results as
    // the panel's buttons saved them.
    EXPECT_EQ(saved_records()->user_.boost_lv(), 0);
    EXPECT_EQ(saved_records()->user_.best_dist(), 0.0f);
}

}  // namespace
