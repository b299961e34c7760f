// The level-up show in the lobby's UI: the blocker, one boat after another on the show's clock,
// the last one chosen and saved, the skin window opened and the session held until the end.
#include <gtest/gtest.h>

#include "core/def.h"
#include "engine/scene/transform.h"
#include "screens_fixture.h"
#include "sim/level_produce.h"
#include "ui/boat_item_ui_data.h"
#include "ui/boat_scroll_ui.h"
#include "ui/boat_select_ui.h"

namespace {

class LevelProduceTest : public uitest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        hub_ = load_ui();
        ASSERT_NE(hub_, nullptr);
        objects_ = eng::GameObject::create("ObjectMgr")->add_component<ObjectMgr>();
        objects_->screen_touch_block_obj_ = find("Canvas/touch_block");
        ASSERT_TRUE(objects_->cache_object(Def::SKIN_ADD_EFF));
        eng::GameObject* show = objects_->instantiate_obj(nullptr, Def::SKIN_ADD_EFF);
        ASSERT_NE(show, nullptr);
        show_ = show->get_component<LevelProduce>();
        ASSERT_NE(show_, nullptr);
        objects_->level_produce_ = show_;
        session_ = make_session(eGameState::kResult);
        hub_->boat_selector()->initialize_skin_list();
    }
    // The model on display: a copy of the skin prefab at the scene root.
    static int shown_models(const std::string& name) {
        const eng::GameObject* go = eng::SceneManager::active_scene()->find(name);
        return go && go->active_self() ? 1 : 0;
    }
    static std::string model(int skin) { return fmt::format("skin_{:02}", skin); }

    InGameUIMgr* hub_ = nullptr;
    ObjectMgr* objects_ = nullptr;
    LevelProduce* show_ = nullptr;
};

TEST_F(LevelProduceTest, ThreeSkinsAreShownInOrderTheLastIsChosenAndTheWindowOpens) {
    for (int skin : {2, 3, 4}) {
        data().game_.add_skin(skin);
        hub_->boat_selector()->on_unlock_skin(skin);
        session_->lv_up_added_skins_.push_back(skin);
    }
    session_->change_state(eGameState::kResetPlay);
    EXPECT_TRUE(show_->is_levelup_produceing());
    EXPECT_TRUE(shown("Canvas/touch_block"));
    EXPECT_FALSE(shown("Canvas/Lobby/btn_start"));  // skin-view mode

    // A tap on the skin button lands on the blocker.
    click("Canvas/touch_block");
    wait(LevelProduce::BOAT_ADD_EFFECT_TIME - 0.1);
    EXPECT_FALSE(hub_->boat_selector()->is_opened());
    EXPECT_EQ(shown_models(model(2)), 0);
    wait(0.2);
    EXPECT_EQ(shown_models(model(2)), 1);
    EXPECT_EQ(session_->lv_up_added_skins_, (std::vector<int32_t>{3, 4}));
    wait(LevelProduce::BOAT_NEXT_SHOW_TIME);
    EXPECT_EQ(shown_models(model(3)), 1);
    wait(LevelProduce::BOAT_NEXT_SHOW_TIME);
    EXPECT_EQ(shown_models(model(4)), 1);
    EXPECT_TRUE(session_->lv_up_added_skins_.empty());
    EXPECT_EQ(session_->game_state(), eGameState::kResetPlay);  // held while the show runs
    EXPECT_EQ(data().game_.select_skin(), 1);

    wait(LevelProduce::BOAT_LAST_SHOW_TIME);
    EXPECT_FALSE(show_->is_levelup_produceing());
    EXPECT_EQ(shown_models(model(4)), 0);
    EXPECT_EQ(data().game_.select_skin(), 4);
    JsonDataMgr reread;
    reread.preload_jsons();
    EXPECT_EQ(reread.game_.select_skin(), 4);
    EXPECT_FALSE(shown("Canvas/touch_block"));
    EXPECT_TRUE(hub_->boat_selector()->is_opened());
    EXPECT_EQ(session_->game_state(), eGameState::kReady);
    // The skin chosen by the show is the one its tile shows chosen.
    EXPECT_TRUE(hub_->boat_selector()->scroll_ui_->item_list_[3]->is_selected());
}

}  // namespace
