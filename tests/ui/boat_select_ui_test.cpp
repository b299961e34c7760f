// The skin window driven as a player does: the lobby's skin button, tile taps, the back key and
// frames of game time; checked through the tiles, the labels and the saved game record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "screens_fixture.h"
#include "ui/boat_item_ui_data.h"
#include "ui/boat_random_ui_data.h"
#include "ui/boat_scroll_ui.h"
#include "ui/boat_select_ui.h"

namespace {

constexpr const char* OPEN = "Canvas/Lobby/btn_boat_select";
constexpr const char* WINDOW = "Canvas/BoatSelect/window";
constexpr const char* CONTENT = "Canvas/BoatSelect/window/scroll/content";
constexpr const char* RANDOM = "Canvas/BoatSelect/window/scroll/content/random";

class BoatSelectUITest : public uitest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        build();
        make_session(eGameState::kReady);
    }

    // The lobby as the session prepares it, from the records on disk.
    void build() {
        hub_ = load_ui();
        ASSERT_NE(hub_, nullptr);
        window_ = hub_->boat_selector();
        ASSERT_NE(window_, nullptr);
        window_->initialize_skin_list();
        scroll_ = window_->scroll_ui_.get();
        ASSERT_NE(scroll_, nullptr);
    }
    // Tables and records read again from the data folder, and the lobby built anew.
    void reload() {
        reset_game_world();
        eng::register_engine_components();
        register_game_components();
        eng::SceneDocumentLoader::install();
        JsonDataMgr::create_instance();
        install_quick_ads();
        build();
        make_session(eGameState::kReady);
    }

    BoatItemUIData& tile(int i) { return *scroll_->item_list_.at(static_cast<size_t>(i)); }
    BoatRandomUIData& random_tile() { return *scroll_->random_item_; }
    std::string caption(int i) { return tile(i).txt_desc_->text(); }
    void open() {
        click(OPEN);
        wait(BoatSelectUI::TWEEN_DURATION + 0.04);
    }
    // The selection as saved, read back by a fresh data manager.
    int saved_selection() {
        JsonDataMgr reread;
        reread.preload_jsons();
        return reread.game_.select_skin();
    }
    std::filesystem::path game_file() const {
        return eng::Application::persistent_data_path() / "game_0.bytes";
    }
    float window_y() {
        return find(WINDOW)->get_component<eng::RectTransform>()->anchored_position().y;
    }

    InGameUIMgr* hub_ = nullptr;
    BoatSelectUI* window_ = nullptr;
    BoatScrollUI* scroll_ = nullptr;
};

TEST_F(BoatSelectUITest, ANewPlayerSeesTheStarterChosenAndEveryOtherSkinWithItsLevel) {
    const int rows = data().boat_.row_count();
    ASSERT_EQ(static_cast<int>(scroll_->item_list_.size()), rows);
    EXPECT_TRUE(tile(0).is_enabled());
    EXPECT_TRUE(tile(0).is_selected());
    EXPECT_EQ(caption(0), data().get_boat_skin_name(1));
    EXPECT_EQ(tile(0).txt_desc_->color(), glm::vec4(1.0f, 0.843f, 0.415f, 1.0f));  // gold
    EXPECT_EQ(tile(0).item_icon_->sprite(), data().get_boat_skin_icon(1, false));
    for (int i = 1; i < rows; ++i) {
        EXPECT_FALSE(tile(i).is_enabled()) << i;
        EXPECT_FALSE(tile(i).self_btn_->interactable()) << i;
        EXPECT_FALSE(tile(i).is_selected()) << i;
        EXPECT_EQ(caption(i), "LEVEL " + std::to_string(i + 1));
        EXPECT_EQ(tile(i).item_icon_->sprite(), data().get_boat_skin_icon(i + 1, true)) << i;
        EXPECT_EQ(tile(i).txt_desc_->color(), glm::vec4(0.325f, 0.776f, 1.0f, 1.0f)) << i;
    }
    EXPECT_FALSE(random_tile().is_selected());
    // The random tile comes after every skin; the template is not a tile.
    const eng::GameObject* content = find(CONTENT);
    EXPECT_EQ(random_tile().transform()->sibling_index(), rows);
    EXPECT_FALSE(window_->scroll_ui_->default_item_->game_object()->active_self());
    EXPECT_EQ(content->get_component<eng::GridLayoutGroup>()->column_count(), 4);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(BoatSelectUITest, TheButtonSlidesTheWindowInAndTheBackKeyOrTheButtonSlidesItOut) {
    constexpr const char* SHOP = "Canvas/Lobby/upgrade_contents";
    hub_->on_ready_state();  // the lobby as a session entering it shows it
    ASSERT_TRUE(shown(SHOP));
    const float start_y = window_y();
    EXPECT_FALSE(shown(WINDOW));
    open();
    EXPECT_TRUE(window_->is_opened());
    EXPECT_TRUE(shown(WINDOW));
    EXPECT_FLOAT_EQ(window_y(), start_y + BoatSelectUI::Y_MOVE_VALUE);
    EXPECT_FALSE(shown("Canvas/Lobby/btn_start"));
    EXPECT_FALSE(shown(SHOP)) << "the level panel takes the shop's place";
    EXPECT_TRUE(shown("Canvas/BoatSelect/level_info"));
    EXPECT_EQ(text_at("Canvas/BoatSelect/level_info/txt_level"), "1");
    EXPECT_EQ(text_at("Canvas/BoatSelect/level_info/txt_currency"),
              data().get_currency_txt_by_lv(0));
    EXPECT_EQ(hub_->last_menu_ui_.get(), window_);
    // Four columns of tiles a thumb can hit: each at least a fifth of the screen's width.
    const eng::UiRect r = tile(5).get_component<eng::RectTransform>()->reference_rect();
    EXPECT_GE(r.width, 140.0f);
    EXPECT_GE(r.height, 140.0f);

    back();
    EXPECT_FALSE(window_->is_opened());
    EXPECT_FALSE(hub_->last_menu_ui_);
    EXPECT_TRUE(shown(WINDOW));  // still sliding out
    wait(BoatSelectUI::TWEEN_DURATION + 0.04);
    EXPECT_FALSE(shown(WINDOW));
    EXPECT_FLOAT_EQ(window_y(), start_y);
    EXPECT_TRUE(shown("Canvas/Lobby/btn_start"));
    EXPECT_TRUE(shown(SHOP));
    EXPECT_FALSE(shown("Canvas/BoatSelect/level_info"));

    open();
    click("Canvas/BoatSelect/window/btn_close");
    wait(BoatSelectUI::TWEEN_DURATION + 0.04);
    EXPECT_FALSE(window_->is_opened());
    EXPECT_FALSE(shown(WINDOW));
    // Closed by its own button, the window is no longer the back key's: back asks to quit.
    EXPECT_FALSE(hub_->last_menu_ui_);
    back();
    EXPECT_FALSE(window_->is_opened());
    EXPECT_TRUE(shown("Canvas/Quit"));
    // Even when still registered, back never opens the window.
    hub_->set_last_menu_ui(window_);
    EXPECT_TRUE(window_->close_by_back_press());
    EXPECT_FALSE(window_->is_opened());
}

TEST_F(BoatSelectUITest, TappingAnOwnedTileChoosesAndSavesItAndTheChosenOneSavesNothing) {
    data().game_.add_skin(2);
    data().game_.save_game_info();
    reload();
    ASSERT_TRUE(tile(1).is_enabled());
    EXPECT_EQ(caption(1), data().get_boat_skin_name(2));
    open();
    click(std::string(CONTENT) + "/boat_2");
    EXPECT_EQ(data().game_.select_skin(), 2);
    EXPECT_EQ(saved_selection(), 2);
    EXPECT_TRUE(tile(1).is_selected());
    EXPECT_FALSE(tile(0).is_selected());
    EXPECT_TRUE(tile(1).equip_img_->active_self());
    EXPECT_FALSE(tile(0).equip_img_->active_self());

    // Again on the chosen tile, or on a locked one: nothing is written.
    std::filesystem::remove(game_file());
    tile(1).on_btn_selected_self();
    tile(2).on_btn_selected_self();
    EXPECT_FALSE(std::filesystem::exists(game_file()));
    EXPECT_EQ(data().game_.select_skin(), 2);
}

TEST_F(BoatSelectUITest, TheRandomTileUnselectsEverySkinSavesRandomAndReopensAtTheTop) {
    for (int id = 2; id <= 31; ++id) data().game_.add_skin(id);
    data().game_.set_select_skin(31);
    data().game_.save_game_info();
    reload();
    auto* scroll = find("Canvas/BoatSelect/window/scroll")->get_component<eng::ScrollRect>();
    open();
    EXPECT_LT(scroll->vertical_normalized_position(), 0.01f);  // the last row is in view
    click(RANDOM);
    EXPECT_TRUE(random_tile().is_selected());
    EXPECT_EQ(saved_selection(), -1);
    for (const auto& item : scroll_->item_list_) EXPECT_FALSE(item->is_selected());
    back();
    wait(BoatSelectUI::TWEEN_DURATION + 0.04);
    open();
    EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 1.0f);
    // Back to a skin: the random tile lets go.
    tile(3).on_btn_selected_self();
    EXPECT_FALSE(random_tile().is_selected());
    EXPECT_EQ(saved_selection(), 4);
}

TEST_F(BoatSelectUITest, SkinsWonMarkTheFirstLockedTilesAsNewUntilTheResetAfterTheNextRun) {
    data().game_.add_skin(2);
    data().game_.add_skin(3);
    window_->on_unlock_skin(2);
    window_->on_unlock_skin(3);
    EXPECT_TRUE(tile(1).is_enabled());
    EXPECT_TRUE(tile(2).is_enabled());
    EXPECT_FALSE(tile(3).is_enabled());
    EXPECT_EQ(caption(2), data().get_boat_skin_name(3));
    EXPECT_TRUE(tile(1).new_boat_marker()->active_self());
    EXPECT_TRUE(tile(2).new_boat_marker()->active_self());
    EXPECT_TRUE(tile(2).is_selected());
    EXPECT_FALSE(tile(1).is_selected());
    EXPECT_FALSE(tile(0).is_selected());
    EXPECT_TRUE(shown("Canvas/Lobby/btn_boat_select/new_mark"));
    EXPECT_EQ(data().game_.select_skin(), 1);  // the show chooses, not the window

    // The reset right after the winning run keeps the marks; the one after the next run drops them.
    hub_->on_clear_game_result();
    ++session_->game_play_cnt_;
    EXPECT_TRUE(shown("Canvas/Lobby/btn_boat_select/new_mark"));
    EXPECT_TRUE(tile(1).new_boat_marker()->active_self());
    hub_->on_clear_game_result();
    EXPECT_FALSE(shown("Canvas/Lobby/btn_boat_select/new_mark"));
    EXPECT_FALSE(tile(1).new_boat_marker()->active_self());
    EXPECT_FALSE(tile(2).new_boat_marker()->active_self());
}

TEST_F(BoatSelectUITest, ASkinWonMarksItsOwnTileAndAnOwnedOneChangesNoTile) {
    data().game_.add_skin(2);
    data().game_.save_game_info();
    reload();
    window_->on_unlock_skin(2);  // owned already
    EXPECT_EQ(caption(1), data().get_boat_skin_name(2));
    EXPECT_FALSE(tile(2).is_enabled());
    EXPECT_EQ(caption(2), "LEVEL 3");
    // A skin further down the list: its own tile, not the first locked one.
    data().game_.add_skin(5);
    window_->on_unlock_skin(5);
    EXPECT_TRUE(tile(4).is_enabled());
    EXPECT_EQ(caption(4), data().get_boat_skin_name(5));
    EXPECT_FALSE(tile(2).is_enabled());
    EXPECT_EQ(caption(2), "LEVEL 3");
}

TEST_F(BoatSelectUITest, ASavedSkinTheTableLacksIsLoggedNoTileIsChosenAndTheGridStillWorks) {
    data().game_.add_skin(99);
    data().game_.set_select_skin(99);
    data().game_.save_game_info();
    reload();
    for (const auto& item : scroll_->item_list_) EXPECT_FALSE(item->is_selected());
    EXPECT_EQ(static_cast<int>(scroll_->item_list_.size()), data().boat_.row_count());
    EXPECT_EQ(caption(1), "LEVEL 2");
    open();
    EXPECT_TRUE(window_->is_opened());
    EXPECT_EQ(saved_selection(), 99);  // nothing written that the player did not choose
    tile(0).on_btn_selected_self();
    EXPECT_EQ(saved_selection(), 1);
}

// Boat tables the packaged content does not have: the grid shows what there is, and the window
// opens, scrolls and closes all the same.
class ShortBoatTableTest : public BoatSelectUITest {
protected:
    void SetUp() override {
        uitest::ScreensTest::SetUp();
        const auto json = root_ / "resources" / "Json";
        std::filesystem::remove(json);
        std::filesystem::create_directory(json);
        for (const auto& entry : std::filesystem::directory_iterator(packaged_ / "Json")) {
            std::filesystem::copy_file(entry.path(), json / entry.path().filename());
        }
    }
    void write_boats(size_t rows) {
        std::ifstream in(packaged_ / "Json" / "JSONboat_list.json");
        eng::Json all = eng::Json::parse(in);
        eng::Json kept = eng::Json::array();
        for (size_t i = 0; i < rows && i < all.size(); ++i) kept.push_back(all[i]);
        std::ofstream(root_ / "resources" / "Json" / "JSONboat_list.json") << kept.dump(1);
        JsonDataMgr::release_instance();
        JsonDataMgr::create_instance();
        data().game_.add_skin(5);  // owned, but the short table has no row for it
        build();
        make_session(eGameState::kReady);
    }
};

TEST_F(ShortBoatTableTest, FewerRowsThanSkinsOwnedGiveATileEachAndTheWindowStillWorks) {
    write_boats(3);
    EXPECT_EQ(scroll_->item_list_.size(), 3u);
    EXPECT_EQ(caption(2), "LEVEL 3");
    open();
    auto* scroll = find("Canvas/BoatSelect/window/scroll")->get_component<eng::ScrollRect>();
    EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 1.0f);  // one row: the top
    back();
    EXPECT_FALSE(window_->is_opened());
}

TEST_F(ShortBoatTableTest, AnEmptyTableLeavesTheRandomTileAndAnErrorLine) {
    write_boats(0);
    EXPECT_TRUE(scroll_->item_list_.empty());
    EXPECT_TRUE(std::any_of(errors_.begin(), errors_.end(), [](const std::string& e) {
        return e.find("boat table has no rows") != std::string::npos;
    }));
    open();
    EXPECT_TRUE(window_->is_opened());
    EXPECT_TRUE(shown(RANDOM));
    back();
    EXPECT_TRUE(shown("Canvas/Lobby/btn_start"));
}

TEST(BoatScrollPosition, BringsTheSelectedRowIntoViewAndTheTopForRandomOrShortLists) {
    struct Case {
        int skin, columns, rows;
        float expected;
    };
    const Case cases[] = {{1, 4, 31, 1.0f},  {5, 4, 31, 1.0f - 1.0f / 6.0f},
                          {31, 4, 31, 0.0f}, {-1, 4, 31, 1.0f},
                          {3, 4, 7, 1.0f},   {8, 4, 8, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BoatScrollUI::scroll_position_for(c.skin, c.columns, c.rows), c.expected)
            << c.skin << " of " << c.rows;
    }
}

}  // namespace
