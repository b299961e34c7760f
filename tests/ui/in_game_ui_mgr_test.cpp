// The UI hub on the scene document: wiring by path, taps that stop at buttons, the state
// switches, the safe area and the back-key chain.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens_fixture.h"
#include "sim/boat_gear_ui.h"
#include "ui/quit_dlg.h"

namespace {

class InGameUIMgrTest : public uitest::ScreensTest {};

TEST_F(InGameUIMgrTest, SceneWiresTheHubAndTheTapAreaTakesOnlyTapsBesideTheButtons) {
    InGameUIMgr* hub = load_ui();
    make_session(eGameState::kReady);
    ASSERT_NE(hub, nullptr);
    EXPECT_THAT(errors_, ::testing::IsEmpty());
    ASSERT_TRUE(hub->top_ && hub->result_ && hub->gear_ui_ && hub->balance_bonus_gold_);
    ASSERT_TRUE(hub->btn_start_ && hub->lobby_contents_ && hub->in_game_group_ && hub->ui_cam());
    EXPECT_EQ(hub->rt_top_.size(), 1u);
    EXPECT_EQ(hub->rt_buttom_.size(), 1u);
    const BoatGearUI* gear = hub->gear();
    EXPECT_TRUE(gear->img_input_ && gear->img_perfect_ && gear->img_crazy_ && gear->input_arrow_ &&
                gear->gear_info_);
    EXPECT_FALSE(shown("Canvas/InGame/Bottom/gear"));

    auto* tap = find("Canvas/tap_area")->get_component<eng::EventTrigger>();
    ASSERT_NE(tap, nullptr);
    int taps = 0;
    tap->add_pointer_down([&](const eng::PointerEventData&) { ++taps; });
    const auto touch = [](glm::vec2 reference) {
        const glm::vec2 at = eng::Input::reference_to_screen(reference);
        eng::Input::pointer_down(1, at);
        frame();
        eng::Input::pointer_up(1, at);
        frame();
    };
    // The start button's centre: 410 above the bottom (over the upgrade panel), 130 high.
    const glm::vec2 start_centre{360.0f, 410.0f + 65.0f};
    touch(start_centre);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(session_->game_state(), eGameState::kPlay);  // kStart, then kPlay a frame later
    touch({360.0f, 700.0f});
    EXPECT_EQ(taps, 1);
    // In the run the gauge is drawn where taps land, and must not swallow them.
    hub->gear_ui_->show_gear(true);
    touch({360.0f, 220.0f});
    EXPECT_EQ(taps, 2);
}

TEST_F(InGameUIMgrTest, StartButtonEntersTheRunAndSwapsTheGroups) {
    InGameUIMgr* hub = load_ui();
    make_session(eGameState::kReady);
    hub->on_loading_state();
    EXPECT_TRUE(shown("Canvas/Lobby/btn_start"));
    EXPECT_FALSE(shown("Canvas/InGame"));
    EXPECT_FALSE(shown("Canvas/Result"));

    click("Canvas/Lobby/btn_start");
    EXPECT_NE(session_->game_state(), eGameState::kReady);
    EXPECT_FALSE(shown("Canvas/Lobby"));
    EXPECT_TRUE(shown("Canvas/InGame"));
    // A second start from outside the lobby is refused.
    session_->game_state_ = eGameState::kPlay;
    hub->on_btn_start_play();
    EXPECT_EQ(session_->game_state(), eGameState::kPlay);

    hub->on_start_state();
    EXPECT_TRUE(shown("Canvas/InGame/Bottom/gear"));
    EXPECT_FALSE(shown("Canvas/Lobby/btn_start"));
    hub->show_new_record(true);
    EXPECT_TRUE(shown("Canvas/InGame/new_record"));
    hub->on_result_state(42.0f);
    EXPECT_FALSE(shown("Canvas/InGame/Bottom/gear"));
    EXPECT_FALSE(shown("Canvas/InGame"));
    EXPECT_FALSE(find("Canvas/InGame/new_record")->active_self());
    EXPECT_EQ(text_at("Canvas/Top/dist/cur_marker/txt_cur_dist"), "42M");
    hub->on_clear_game_result();
    EXPECT_TRUE(shown("Canvas/Lobby/btn_start"));
    EXPECT_FALSE(shown("Canvas/Result"));
}

TEST_F(InGameUIMgrTest, SafeAreaShiftsTheTopAndBottomGroups) {
    struct Case {
        const char* name;
        eng::ScreenRect safe;  // pixels, y up from the bottom edge
        float top_y, bottom_y;
    };
    // 1080 x 1920: 1.5 pixels per reference unit.
    const Case cases[] = {
        {"whole screen", {0, 0, 1080, 1920}, 0.0f, 0.0f},
        {"notch and home bar", {0, 120, 1080, 1740}, -80.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_game_world();
        eng::Application::set_screen(1080, 1920, 254.0f);
        eng::Application::set_safe_area(c.safe);
        eng::Application::set_persistent_data_path(root_ / "data");
        eng::SceneDocumentLoader::install();
        JsonDataMgr::create_instance();
        install_quick_ads();
        InGameUIMgr* hub = load_ui();
        ASSERT_NE(hub, nullptr);
        EXPECT_FLOAT_EQ(hub->rt_top_[0]->anchored_position().y, c.top_y);
        EXPECT_FLOAT_EQ(hub->rt_buttom_[0]->anchored_position().y, c.bottom_y);
        EXPECT_EQ(eng::EventSystem::current()->drag_threshold(), 100);  // one centimetre
    }
}

TEST_F(InGameUIMgrTest, BackKeyGoesToTheRegisteredMenuUntilItLetsGo) {
    InGameUIMgr* hub = load_ui();
    make_session(eGameState::kResult);
    back();  // nothing registered: the quit dialog opens and takes the key
    EXPECT_EQ(hub->last_menu_ui_.get(), hub->quit_dlg_.get());
    wait(0.74);  // its opening bounce
    back();
    EXPECT_FALSE(hub->last_menu_ui_);

    hub->show_offline_reward(100);
    back();  // collects, stays registered until the close
    EXPECT_EQ(hub->last_menu_ui_.get(), hub->result_.get());
    EXPECT_EQ(data().user_.gold(), 100);
    back();
    EXPECT_EQ(data().user_.gold(), 100);
    wait(ResultUI::CLOSE_DELAY + 0.04);
    EXPECT_FALSE(hub->last_menu_ui_);
}

}  // namespace
