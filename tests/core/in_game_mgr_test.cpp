// The session's entry actions on a real run scene with the shipped tables: what each entry logs
// and records, that it still sees the state it leaves, and the one-frame states that follow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state_events.h"
#include "data/save_file_events.h"
#include "engine/app/frame.h"
#include "engine/platform/player_prefs.h"
#include "sim/level_produce.h"
#include "tests/data/data_test_support.h"
#include "tests/sim/boat_run_scene.h"

namespace {

// One captured analytics event, with its parameters in the order they were logged.
struct Logged {
    std::string name;
    HLY_Helper::EventParams params;
    eGameState state_seen;  // the session's state while the event was logged
};

class InGameMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_game_world();
        eng::PlayerPrefs::reset_for_tests();
        eng::Application::set_screen(720, 1280, 320.0f);
        JsonDataMgr::create_instance();
        scene_.build();
        // The listener goes in after the scene is built, so logged_ holds only what a test causes.
        // It reads the state inside the call, which is how a test can tell whether an event came
        // before or after the switch.
        HLY_Helper::set_event_listener(
            [this](const std::string& name, const HLY_Helper::EventParams& params) {
                logged_.push_back({name, params, InGameMgr::inst_->game_state()});
            });
        SaveFileEvents::on_written([this](const std::string& f) { saves_.push_back(f); });
        GameStateEvents::on_changed([this](eGameState s) { states_.push_back(s); });
    }
    void TearDown() override {
        // Both callbacks capture this fixture, so they are emptied before it is destroyed.
        SaveFileEvents::on_written({});
        GameStateEvents::on_changed({});
        reset_game_world();
        eng::PlayerPrefs::reset_for_tests();
    }

    static void frame() {
        eng::Input::begin_frame();
        eng::Frame::run(0.02);
    }
    InGameMgr& session() { return *scene_.session; }
    UserInfo& user() { return JsonDataMgr::inst_->user_; }
    // Ends a run of the given distance the way the boat does.
    void finish_run(float distance) {
        // The distance has to be in place first, because entering kResult judges the run at once,
        // within change_state.
        session().boat()->total_move_ = distance;
        session().change_state(eGameState::kResult);
    }
    // Returns the first event of that name, or nullptr. The pointer leads into logged_, so it is
    // good only until another event is logged or the list is cleared.
    const Logged* find(const std::string& name) const {
        for (const Logged& l : logged_) {
            if (l.name == name) return &l;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the data directory outlives the scene built after
    // it.
    TempDataDir data_;
    boat_test::RunScene scene_;
    std::vector<Logged> logged_;
    std::vector<std::string> saves_;
    std::vector<eGameState> states_;
};

TEST_F(InGameMgrTest, StartLogsFromTheLobbyAndLastsOneFrame) {
    session().change_state(eGameState::kStart);
    const Logged* start = find("Game_Start");
    ASSERT_NE(start, nullptr);
    // The event still sees kReady although change_state was asked for kStart: the entry action
    // runs before the new state is stored.
    EXPECT_EQ(start->state_seen, eGameState::kReady);
    const HLY_Helper::EventParams expected = {{"Skin", "1"}, {"Count", "0"}};
    EXPECT_EQ(start->params, expected);
    EXPECT_EQ(session().game_state(), eGameState::kStart);
    frame();
    EXPECT_EQ(session().game_state(), eGameState::kPlay);
    EXPECT_EQ(states_, (std::vector<eGameState>{eGameState::kStart, eGameState::kPlay}));
}

TEST_F(InGameMgrTest, ResultRecordsOnlyARunThatBeatsTheBest) {
    // A run between the shipped thresholds of levels 1 and 2 passes levels 0 and 1: level 2,
    // with the rewards of levels 0 and 1.
    const JsonDataMgr& d = *JsonDataMgr::inst_;
    // Rounding down makes the distance a whole number, so the logged text can be expected to end
    // in ".0".
    const float run = std::floor((d.lv_obj_.Getdistance(1) + d.lv_obj_.Getdistance(2)) / 2.0f);
    const std::vector<int32_t> first_two = {d.get_reward_skin_id_by_level(0),
                                            d.get_reward_skin_id_by_level(1)};
    ASSERT_GT(first_two[0], 0);
    ASSERT_GT(first_two[1], 0);
    const struct {
        const char* name;
        float best_before;
        float distance;
        bool new_best;
        int level_after;
        std::vector<int32_t> skins_won;
    } cases[] = {
        {"first best", 0.0f, run, true, 2, first_two},
        {"equal is no best", run, run, false, 0, {}},
        {"shorter", run, d.lv_obj_.Getdistance(0) / 2.0f, false, 0, {}},
    };
    // All cases share one session, so the best distance, level, won skins and captured lists are
    // set back before each run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user().set_best_dist(c.best_before);
        user().set_level(0);
        session().lv_up_added_skins_.clear();
        logged_.clear();
        saves_.clear();
        session().change_state(eGameState::kPlay);
        finish_run(c.distance);

        ASSERT_NE(find("Game_Result"), nullptr);
        EXPECT_EQ(find("Game_Result")->state_seen, eGameState::kPlay);
        // Only a strictly longer run is a new best. The equal case also shows that levels hang on
        // that: its distance passes two thresholds, yet the level stays 0 and no skin is won.
        EXPECT_EQ(find("High_Score") != nullptr, c.new_best);
        EXPECT_EQ(user().best_dist(), std::max(c.best_before, c.distance));
        EXPECT_EQ(user().level(), c.level_after);
        EXPECT_EQ(session().lv_up_added_skins_, c.skins_won);
        if (c.new_best) {
            EXPECT_EQ(find("High_Score")->params.at(0).second,
                      "2:" + std::to_string(static_cast<int>(run)) + ".0");
            // The exact list checks the order as well as the number of writes: each file once, the
            // game file before the user file.
            EXPECT_EQ(saves_, (std::vector<std::string>{"game_0.bytes", "usr_0.bytes"}));
            EXPECT_TRUE(JsonDataMgr::inst_->game_.is_owned_skin_id(first_two[1]));
        } else {
            EXPECT_TRUE(saves_.empty()) << "a run that is no best saves nothing before its payout";
        }
        EXPECT_EQ(session().game_state(), eGameState::kResult);
    }
}

TEST_F(InGameMgrTest, ResetCountsTheRunAndReturnsToTheLobbyNextFrame) {
    session().change_state(eGameState::kPlay);
    finish_run(500.0f);
    ASSERT_FALSE(session().lv_up_added_skins_.empty());
    // The count is taken now because the list is empty by the time the session is back in the
    // lobby.
    const size_t won = session().lv_up_added_skins_.size();
    session().change_state(eGameState::kResetPlay);
    EXPECT_EQ(session().game_play_cnt(), 1);
    // The level-up show holds the session until every skin won has been shown.
    int held = 0;
    // The limit of 2000 frames is 40 seconds of game time at 0.02 a frame, so a session that never
    // leaves the state fails the checks below instead of looping forever.
    while (session().game_state() == eGameState::kResetPlay && held < 2000) {
        frame();
        ++held;
    }
    // The first skin takes the add time, each further one a next-show time, and the last-show time
    // closes the sequence. With two skins won that is one next-show time; won - 1 cannot wrap
    // because the list was asserted non-empty.
    const double show = LevelProduce::BOAT_ADD_EFFECT_TIME +
                        LevelProduce::BOAT_NEXT_SHOW_TIME * static_cast<double>(won - 1) +
                        LevelProduce::BOAT_LAST_SHOW_TIME;
    EXPECT_GE(held, static_cast<int>(show / 0.02));
    EXPECT_TRUE(session().lv_up_added_skins_.empty()) << "a new run starts without old skins";
    EXPECT_EQ(session().game_state(), eGameState::kReady);
    session().change_state(eGameState::kStart);
    // The count raised on entering kResetPlay is what the next start reports, where a first start
    // reports "0".
    EXPECT_EQ(find("Game_Start")->params.at(1).second, "1");
}

TEST_F(InGameMgrTest, LeavingStoresTheTimeAndComingBackPaysNothingForSeconds) {
    session().on_application_focus(false);
    ASSERT_NE(find("App_Pause"), nullptr);
    EXPECT_FALSE(eng::PlayerPrefs::get_string(InGameMgr::EXIT_TIME_KEY).empty());
    session().on_application_focus(true);
    frame();
    // Consumed at once: one stored time pays at most once.
    EXPECT_FALSE(eng::PlayerPrefs::has_key(InGameMgr::EXIT_TIME_KEY));
    // The absence lasts a moment, far below the 60 seconds from which Formula::offline_gold_at
    // starts to pay.
    EXPECT_EQ(user().gold(), 0);
}

}  // namespace
