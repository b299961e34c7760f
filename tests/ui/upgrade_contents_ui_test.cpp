// The upgrade shop and the first-boost offer on the scene document, driven by clicks: labels,
// colours, the gold and levels as saved, the analytics events and the session's offer check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/util.h"
#include "data/save_file_events.h"
#include "drawn_labels.h"
#include "engine/platform/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens_fixture.h"
#include "ui/force_boost_upgrade_ui.h"
#include "ui/upgrade_contents_ui.h"
#include "ui/upgrade_ladder.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* SHOP = "Canvas/Lobby/upgrade_contents";
constexpr const char* TITLE = "Canvas/Lobby/upgrade_contents/body/title_bar/txt_desc_main";
constexpr const char* DESC = "Canvas/Lobby/upgrade_contents/body/txt_desc_opt";
constexpr const char* COST = "Canvas/Lobby/upgrade_contents/body/btn_upgrade/cost";
constexpr const char* BUY = "Canvas/Lobby/upgrade_contents/body/btn_upgrade";
constexpr const char* BUY_COVER = "Canvas/Lobby/upgrade_contents/body/btn_upgrade/disable";
constexpr const char* FREE = "Canvas/Lobby/upgrade_contents/body/btn_upgrade_ads";
constexpr const char* OFFER = "Canvas/force_boost_upgrade";
constexpr const char* OFFER_BUY = "Canvas/force_boost_upgrade/panel/btn_upgrade";
constexpr const char* OFFER_CLOSE = "Canvas/force_boost_upgrade/panel/btn_close";
constexpr const char* START = "Canvas/Lobby/btn_start";
const char* const TABS[] = {"Canvas/Lobby/upgrade_contents/tabs/tab_speed",
                            "Canvas/Lobby/upgrade_contents/tabs/tab_boost",
                            "Canvas/Lobby/upgrade_contents/tabs/tab_bounce",
                            "Canvas/Lobby/upgrade_contents/tabs/tab_offline"};

// The shop's colours as the design gives them, so a changed constant shows here.
constexpr glm::vec4 ENABLED_ICON{1.0f, 1.0f, 1.0f, 1.0f};
// Same white as ENABLED_ICON but at 0.6 alpha; expected on the icon of a tab that is not selected.
constexpr glm::vec4 DISABLED_ICON{1.0f, 1.0f, 1.0f, 0.6f};
// Deeper than the first amber (0.858, 0.368, 0.101), which read at under 4.5:1 on the cream.
constexpr glm::vec4 ENABLED_GOLD{0.561f, 0.227f, 0.024f, 1.0f};
constexpr glm::vec4 DISABLED_UP_TXT{0.396f, 0.388f, 0.368f, 1.0f};
constexpr glm::vec4 DISABLED_GOLD_TXT{0.756f, 0.756f, 0.756f, 1.0f};

// A ladder of n rows priced 100, 200, ...
std::string ladder(int rows) {
    // Index and level both equal the row number, and row i costs 100 * (i + 1), so ladder(5) holds
    // prices 100 to 500 with "row 4" as its last description. With rows at 0 the loop is skipped
    // and the result is "[]", an empty table.
    std::string text = "[";
    for (int i = 0; i < rows; ++i) {
        if (i) text += ",";
        text += "{\"index\":" + std::to_string(i) + ",\"lv\":" + std::to_string(i) +
                ",\"gold_cost\":" + std::to_string(100 * (i + 1)) +
                ",\"add_accel\":4.0,\"rotate_speed_range\":30.0,\"description\":\"row " +
                std::to_string(i) + "\"}";
    }
    return text + "]";
}

// Puts the loaded UI and a ready session under each test. Tests set data or click, then compare
// labels and colours with what the shop should draw, and saves_, events_ and errors_ with what it
// should have written or reported.
class UpgradeContentsUITest : public uitest::ScreensTest {
protected:
    // The write hook goes in last, so files written while the screens and the session are being
    // set up do not appear in saves_. A failed ASSERT leaves SetUp early, so the pointers are
    // non-null in every test body.
    void SetUp() override {
        ScreensTest::SetUp();
        hub_ = load_ui();
        ASSERT_NE(hub_, nullptr);
        make_session(eGameState::kReady);
        shop_ = hub_->up_contents();
        offer_ = hub_->force_upgrade_ui();
        ASSERT_TRUE(shop_ && offer_);
        SaveFileEvents::on_written([this](const std::string& file) { saves_.push_back(file); });
    }
    // The hook captures this, so it is replaced with an empty one before the fixture is destroyed;
    // a later write would otherwise push into a dead vector.
    void TearDown() override {
        SaveFileEvents::on_written({});
        ScreensTest::TearDown();
    }

    // The gold is written straight into the record before the ready state is entered, so the panel
    // is drawn with the new amount. Events are cleared at the end so that a test sees what its own
    // clicks send; saves_ and errors_ are kept, and a test that loops over cases must clear them
    // itself.
    void open_lobby(int64_t gold) {
        data().user_.data_.gold_ = gold;
        hub_->on_ready_state();
        frame();
        events_.clear();
    }
    // An Image wins over a Text when an object has both. The path must name an existing object
    // with one of the two, because neither the object nor the text is checked for null.
    glm::vec4 color_of(const std::string& path) const {
        eng::GameObject* go = find(path);
        if (auto* image = go->get_component<eng::Image>()) return image->color();
        return go->get_component<eng::Text>()->color();
    }
    // Reads the button's own flag; whether the button is on screen is a separate question,
    // answered by shown().
    bool usable(const std::string& path) const {
        return find(path)->get_component<eng::Button>()->interactable();
    }
    // The player record as saved, read back by a fresh data manager.
    static UserInfo saved_user() {
        // The reread manager fills its own user_ from the files, so a value that changed in memory
        // but was not saved shows up as a difference from data().
        JsonDataMgr reread;
        reread.preload_jsons();
        return reread.user_;
    }

    InGameUIMgr* hub_ = nullptr;
    UpgradeContentsUI* shop_ = nullptr;
    ForceBoostUpgradeUI* offer_ = nullptr;
    // File names in the order they were written; a file written twice is listed twice, so
    // ElementsAre with one name also proves there was no second save.
    std::vector<std::string> saves_;
};

TEST_F(UpgradeContentsUITest, FirstShowSelectsSpeedAndEachTabRestylesThePanel) {
    EXPECT_FALSE(shown(SHOP));
    open_lobby(0);
    EXPECT_THAT(errors_, IsEmpty());
    ASSERT_TRUE(shown(SHOP));
    EXPECT_EQ(shop_->cur_contents_, eUpgradeContents::kSpeed);
    EXPECT_EQ(text_at(TITLE), "Speed [0]");
    EXPECT_EQ(text_at(DESC), data().lv_speed_.Getdescription(0));
    EXPECT_EQ(text_at(COST), std::to_string(data().lv_speed_.Getgold_cost(0)));  // first price
    EXPECT_LT(data().lv_speed_.Getgold_cost(0), 1000) << "no thousands separator to read";

    // Speed is selected at the start and comes last here, so each click lands on a tab that is not
    // the current one and can still be pressed.
    const struct {
        eUpgradeContents kind;
        const char* title;
    } cases[] = {{eUpgradeContents::kBoost, "Boost [0]"},
                 {eUpgradeContents::kBounce, "Bounciness [0]"},
                 {eUpgradeContents::kOfflineGold, "Offline rewards [0]"},
                 {eUpgradeContents::kSpeed, "Speed [0]"}};
    for (const auto& c : cases) {
        // The enum value doubles as the index into TABS: kBoost is 1 and opens tab_boost.
        const int k = static_cast<int>(c.kind);
        click(TABS[k]);
        EXPECT_EQ(text_at(TITLE), c.title);
        // Every kind is still at level 0, so the price shown must be that of row 0. The result is
        // dereferenced unchecked, so each ladder needs at least one row.
        EXPECT_EQ(text_at(COST),
                  Util::GetDisplayGoldBeginM(*UpgradeLadder::gold_cost(data(), c.kind, 0), false));
        EXPECT_EQ(color_of("Canvas/Lobby/upgrade_contents/body"),
                  UpgradeContentsUI::get_bg_color(c.kind));
        EXPECT_EQ(color_of("Canvas/Lobby/upgrade_contents/body/title_bar"),
                  UpgradeContentsUI::get_title_color(c.kind));
        // Exactly one tab may look selected. With k at 1, tab 1 must be unpressable, uncovered and
        // at full alpha, while tabs 0, 2 and 3 must be the reverse.
        for (int t = 0; t < UpgradeContentsUI::KIND_COUNT; ++t) {
            const bool selected = t == k;
            const std::string tab = TABS[t];
            EXPECT_EQ(usable(tab), !selected) << c.title << " tab " << t;
            EXPECT_EQ(shown(tab + "/disabled"), !selected) << c.title << " tab " << t;
            EXPECT_EQ(color_of(tab + "/icon"), selected ? ENABLED_ICON : DISABLED_ICON);
        }
    }
    // kError and kMax have no tab of their own; both colour lookups must fall back to plain white
    // for them.
    EXPECT_EQ(UpgradeContentsUI::get_bg_color(eUpgradeContents::kError), glm::vec4(1.0f));
    EXPECT_EQ(UpgradeContentsUI::get_title_color(eUpgradeContents::kMax), glm::vec4(1.0f));
    // Choosing a tab buys nothing.
    EXPECT_THAT(events_, IsEmpty());
    EXPECT_THAT(saves_, IsEmpty());

    // The selection survives a run; a hidden panel takes no clicks.
    click(TABS[2]);
    // Starting hides the shop, so the click on tab 3 must be ignored. Had it been taken, the title
    // on return would be that of the offline rewards and not "Bounciness [0]".
    hub_->on_start_state();
    EXPECT_FALSE(shown(SHOP));
    click(TABS[3]);
    hub_->on_ready_state();
    EXPECT_EQ(text_at(TITLE), "Bounciness [0]");
}

TEST_F(UpgradeContentsUITest, BuyingSpendsTheExactPriceSavesAndRecomputesTheStats) {
    // The gold is set to exactly the first price, which proves that equality is enough to buy and
    // that the balance ends at 0.
    const int64_t price = data().lv_boost_.Getgold_cost(0);
    open_lobby(price);
    click(TABS[1]);
    // Taken before the purchase, so the later comparison shows that the derived duration was
    // recomputed along with the level.
    const float boost_sec = data().user_.boost_sec_;
    EXPECT_TRUE(usable(BUY));
    EXPECT_FALSE(shown(BUY_COVER));
    EXPECT_EQ(color_of(COST), ENABLED_GOLD);

    click(BUY);
    EXPECT_EQ(data().user_.gold(), 0);
    EXPECT_EQ(data().user_.boost_lv(), 1);
    EXPECT_GT(data().user_.boost_sec_, boost_sec);
    EXPECT_THAT(events_, ElementsAre("Game_Upgrade Upgrade=kBoost"));
    EXPECT_THAT(saves_, ElementsAre("usr_0.bytes"));
    const UserInfo saved = saved_user();
    EXPECT_EQ(saved.gold(), 0);
    EXPECT_EQ(saved.boost_lv(), 1);
    EXPECT_EQ(text_at(TITLE), "Boost [1]");
    // The level is the row index, so at level 1 the label must show the price in row 1, the cost
    // of going from 1 to 2.
    EXPECT_EQ(text_at(COST), Util::GetDisplayGoldBeginM(data().lv_boost_.Getgold_cost(1), false));
    wait(TopPannelUI::GOLD_PRODUCE_TOTAL_TIME + 0.1);  // the top panel counts down to it
    EXPECT_EQ(text_at("Canvas/Top/gold/txt_gold"), "0");

    // The next level is now out of reach: the button is covered and greyed, and a press (even a
    // scripted one on the covered button) changes and saves nothing.
    EXPECT_FALSE(usable(BUY));
    EXPECT_TRUE(shown(BUY_COVER));
    EXPECT_EQ(color_of(COST), DISABLED_GOLD_TXT);
    EXPECT_EQ(color_of("Canvas/Lobby/upgrade_contents/body/btn_upgrade/txt_up"), DISABLED_UP_TXT);
    // Calling the handler directly goes round the uninteractable button, so it is the handler's
    // own check that has to refuse. The save list must still hold the single entry from the first
    // purchase.
    shop_->on_btn_contents_lv_up();
    EXPECT_EQ(data().user_.boost_lv(), 1);
    EXPECT_THAT(saves_, ElementsAre("usr_0.bytes"));
}

TEST_F(UpgradeContentsUITest, GoldBelowEveryPriceBuysNothingAndTheLobbyStillStarts) {
    // One gold short of the first speed price. The loop then confirms that this amount does not
    // buy on the other tabs either.
    open_lobby(data().lv_speed_.Getgold_cost(0) - 1);
    for (const char* tab : TABS) {
        click(tab);
        if (usable(tab)) continue;  // the selected one
        EXPECT_FALSE(usable(BUY)) << tab;
        // Called directly because a click on a disabled button would not reach the handler.
        shop_->on_btn_contents_lv_up();
    }
    EXPECT_THAT(saves_, IsEmpty());
    EXPECT_THAT(events_, IsEmpty());
    EXPECT_EQ(data().user_.gold(), data().lv_speed_.Getgold_cost(0) - 1);
    click(START);
    EXPECT_EQ(session_->game_state(), eGameState::kPlay);
}

TEST_F(UpgradeContentsUITest, TheLastLadderRowIsShownButNotSold) {
    // The table is swapped before the lobby opens, so the first drawing of the panel already uses
    // the five short rows.
    data().lv_speed_.LoadAndCacheText(ladder(5));
    open_lobby(1'000'000);
    // Four purchases take the level from 0 to 4 and cost 100 + 200 + 300 + 400 = 1000, which is
    // the amount missing from the gold below.
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(text_at(COST), Util::GetDisplayGoldBeginM(100 * (level + 1), false));
        click(BUY);
    }
    EXPECT_EQ(data().user_.speed_lv(), 4);
    EXPECT_EQ(text_at(TITLE), "Speed [4]");
    EXPECT_EQ(text_at(COST), "500");
    EXPECT_EQ(text_at(DESC), "row 4");
    // 999,000 gold remains against a price of 500, so the button is off because no row follows row
    // 4, not for lack of gold.
    EXPECT_FALSE(usable(BUY));
    shop_->on_btn_contents_lv_up();
    EXPECT_EQ(data().user_.speed_lv(), 4);
    EXPECT_EQ(data().user_.gold(), 1'000'000 - 1000);
    EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(UpgradeContentsUITest, ALadderShorterThanTheSavedLevelIsReportedAndSellsNothing) {
    const struct {
        const char* name;
        // Three rows cover levels 0 to 2, so level 7 is far outside; with no rows even level 0 has
        // nothing to show.
        int rows;
    } cases[] = {{"three rows under level 7", 3}, {"an empty table", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sale on the offline tab at the end of a case writes a file, so both lists start
        // empty for the next one.
        errors_.clear();
        saves_.clear();
        data().lv_speed_.LoadAndCacheText(ladder(c.rows));
        data().user_.set_speed_lv(c.rows == 0 ? 0 : 7);
        open_lobby(1'000'000);
        // Going to the boost tab and back makes the shop select speed afresh, which a click on an
        // already selected tab would not do.
        click(TABS[1]);
        click(TABS[0]);
        // The report must name the table and its actual row count, for example "JSONlv_speed has 3
        // rows". Contains lets other errors stand beside it.
        EXPECT_THAT(errors_,
                    Contains(HasSubstr("JSONlv_speed has " + std::to_string(c.rows) + " rows")));
        EXPECT_FALSE(usable(BUY));
        // A dash stands in for the price when the level has no row.
        EXPECT_EQ(text_at(COST), "-");
        shop_->on_btn_contents_lv_up();
        EXPECT_THAT(saves_, IsEmpty());
        EXPECT_EQ(data().user_.gold(), 1'000'000);
        // The other tabs still sell.
        click(TABS[3]);
        click(BUY);
        EXPECT_EQ(data().user_.offline_lv(), 1);
        // Put back to 0 so that the next case can again expect level 1 after one purchase;
        // open_lobby() resets the gold.
        data().user_.set_offline_lv(0);
    }
    // The speed table is still empty here, and the lobby must start a run all the same.
    click(START);
    EXPECT_EQ(session_->game_state(), eGameState::kPlay);
}

TEST_F(UpgradeContentsUITest, OneFreeUpgradeStandsAtATimeAndIsGrantedAfterTheVideo) {
    // With no gold, a level gained in this test can only come from the free offer.
    open_lobby(0);
    // The fixed seed makes the draw repeatable. The test does not rely on which kind comes up; it
    // finds it by scanning the flags.
    eng::Random::game().reseed(3);
    shop_->set_random_ads_upgrdade();
    int offered = -1;
    for (int k = 0; k < UpgradeContentsUI::KIND_COUNT; ++k) {
        if (shop_->tab_groups_[static_cast<size_t>(k)].is_ads_enable_) {
            EXPECT_EQ(offered, -1) << "two offers";
            offered = k;
        }
    }
    ASSERT_NE(offered, -1);
    // A second draw while one stands changes nothing.
    for (int i = 0; i < 8; ++i) shop_->set_random_ads_upgrdade();
    for (int k = 0; k < UpgradeContentsUI::KIND_COUNT; ++k) {
        EXPECT_EQ(shop_->tab_groups_[static_cast<size_t>(k)].is_ads_enable_, k == offered);
    }
    // Some tab other than the offered one; with four kinds, 3 wraps round to 0. If that tab is
    // already selected the click does nothing, which leaves the panel in the state needed.
    const int other = (offered + 1) % UpgradeContentsUI::KIND_COUNT;
    click(TABS[other]);
    EXPECT_TRUE(shown(std::string(TABS[offered]) + "/ads_marker"));
    EXPECT_FALSE(shown(FREE));
    click(TABS[offered]);
    // The marker points to an offer on another tab; once the offered tab is selected, the FREE
    // button takes over from it.
    EXPECT_FALSE(shown(std::string(TABS[offered]) + "/ads_marker"));
    ASSERT_TRUE(shown(FREE));
    // Lit for the video although the gold buys nothing.
    EXPECT_EQ(color_of(COST), ENABLED_GOLD);

    // Set to a value other than 0, so the 0 read after the video proves that the grant resets the
    // count.
    session_->set_full_complete_cnt(4);
    click(FREE);
    const auto kind = static_cast<eUpgradeContents>(offered);
    EXPECT_EQ(UpgradeLadder::level(data().user_, kind), 0) << "granted once the video is watched";
    watch_video();
    EXPECT_EQ(UpgradeLadder::level(data().user_, kind), 1);
    EXPECT_EQ(data().user_.gold(), 0);
    EXPECT_EQ(session_->full_complete_cnt(), 0);
    EXPECT_FALSE(shown(FREE));
    EXPECT_FALSE(shop_->tab_groups_[static_cast<size_t>(offered)].is_ads_enable_);
    EXPECT_THAT(events_,
                ElementsAre(std::string("Game_Upgrade Upgrade=") + UpgradeLadder::kind_name(kind)));
    // Read back from the files, so the granted level is known to have been saved and not just
    // shown.
    EXPECT_EQ(UpgradeLadder::level(saved_user(), kind), 1);
}

TEST_F(UpgradeContentsUITest, AFreeUpgradeNeverGoesPastTheTopOfItsLadder) {
    data().lv_speed_.LoadAndCacheText(ladder(5));
    open_lobby(1'000'000);
    // A reference to the shop's own flag: writing it sets up an offer without the random draw, and
    // reading it later sees what the shop has done to it.
    auto& speed_offer = shop_->tab_groups_[0].is_ads_enable_;
    // Bought to the top with the offer standing: the offer goes.
    speed_offer = true;
    // Speed is already selected, so its tab button takes no clicks; calling the handler directly
    // redraws the panel with the offer in place.
    shop_->on_btn_tab(0);
    for (int i = 0; i < 4; ++i) click(BUY);
    EXPECT_EQ(data().user_.speed_lv(), 4);
    EXPECT_FALSE(speed_offer);
    EXPECT_FALSE(shown(FREE));
    // A video finishing after the kind reached its top (here set behind the shop's back)
    // grants nothing.
    data().user_.set_speed_lv(3);
    // The offer went with the last purchase, so it is set again at level 3, where one step is
    // still free. The level is moved to 4 between the press and the end of the video.
    speed_offer = true;
    shop_->on_btn_tab(0);
    click(FREE);
    data().user_.set_speed_lv(4);
    // Drops the events of the four purchases, so the empty list below speaks for the video alone.
    events_.clear();
    watch_video();
    // Granting here would give level 5, past row 4, the last of the five.
    EXPECT_EQ(data().user_.speed_lv(), 4);
    EXPECT_EQ(text_at(TITLE), "Speed [4]");
    EXPECT_EQ(text_at(DESC), "row 4");
    EXPECT_FALSE(speed_offer);
    EXPECT_THAT(events_, IsEmpty());
}

TEST_F(UpgradeContentsUITest, AFreeUpgradeWhoseVideoCannotBeShownStaysOffered) {
    open_lobby(0);
    auto& speed_offer = shop_->tab_groups_[0].is_ads_enable_;
    speed_offer = true;
    shop_->on_btn_tab(0);
    // A refused video must not use up the count, so it starts at 3 and is expected to stay there.
    session_->set_full_complete_cnt(3);
    // An interstitial on screen: the SDK refuses the video.
    YAdsManager::Instance()->ShowInterstitialAd();
    frame();
    ASSERT_TRUE(YAdsManager::Instance()->is_ad_showing());
    click(FREE);
    // A few frames give a late callback time to arrive before the checks that nothing was granted.
    frames(3);
    EXPECT_EQ(data().user_.speed_lv(), 0);
    EXPECT_TRUE(speed_offer) << "kept for a later try";
    EXPECT_TRUE(shown(FREE));
    EXPECT_EQ(session_->full_complete_cnt(), 3);
    // The later try, with the screen clear, is granted.
    watch_video();
    // The watch_video() before this click gets the interstitial off the screen; the one after it
    // plays the rewarded video and brings the level.
    click(FREE);
    watch_video();
    EXPECT_EQ(data().user_.speed_lv(), 1);
    EXPECT_FALSE(speed_offer);
    EXPECT_FALSE(shown(FREE));
}

// With a free upgrade offered, the FREE button, the buy button, the description and the title sit
// side by side inside the panel, none over another, and every description and title the ladders
// hold reads whole in its box at its own size, drawn by the real font.
TEST_F(UpgradeContentsUITest, TheFreeButtonLeavesTheDescriptionAndTitleWholeAndUncovered) {
    uitest::DrawnLabels labels;
    if (!labels.open()) GTEST_SKIP() << "fontconfig finds no font";
    open_lobby(0);
    // The flag is set by hand, then the shop leaves the speed tab and returns, so that the panel
    // is laid out with the FREE button.
    shop_->tab_groups_[0].is_ads_enable_ = true;
    click(TABS[1]);
    click(TABS[0]);
    ASSERT_TRUE(shown(FREE));
    wait(0.5);  // the buy button's swell is over

    const auto box_of = [&](const std::string& path) {
        return find(path)->get_component<eng::RectTransform>()->reference_rect();
    };
    const eng::UiRect body = box_of(std::string(SHOP) + "/body");
    const std::vector<std::string> parts = {FREE, BUY, DESC, TITLE};
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]);
        EXPECT_TRUE(uitest::inside(body, box_of(parts[i]))) << uitest::describe(box_of(parts[i]));
        // Starting at i + 1 compares each pair once and no box with itself: four parts give six
        // pairs.
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(uitest::overlap(box_of(parts[i]), box_of(parts[j])))
                << parts[j] << " " << uitest::describe(box_of(parts[i])) << " over "
                << uitest::describe(box_of(parts[j]));
        }
    }

    auto* desc = find(DESC)->get_component<eng::Text>();
    auto* title = find(TITLE)->get_component<eng::Text>();
    for (int k = 0; k < UpgradeContentsUI::KIND_COUNT; ++k) {
        const auto kind = static_cast<eUpgradeContents>(k);
        const int rows = UpgradeLadder::rows(data(), kind);
        for (int row = 0; row < rows; ++row) {
            // Texts are put straight into the labels, so every row can be measured without buying
            // up to it. The title is built in the shop's own form, such as "Speed [4]".
            desc->set_text(UpgradeLadder::description(data(), kind, row));
            title->set_text(std::string(UpgradeContentsUI::STR_CONTENTS_TYPE[k]) + " [" +
                            std::to_string(row) + "]");
            for (eng::Text* label : {desc, title}) {
                SCOPED_TRACE(label->text());
                const auto d = labels.draw(*label->game_object());
                // Equal sizes mean the text was not shrunk to fit. The width and ink checks after
                // it then show that it fits its box at full size.
                EXPECT_EQ(d.size, static_cast<float>(label->font_size())) << "drawn at its size";
                EXPECT_LE(d.line_width, d.box.width);
                EXPECT_TRUE(uitest::inside(d.box, d.ink))
                    << uitest::describe(d.ink) << " outside " << uitest::describe(d.box);
            }
        }
    }
}

TEST_F(UpgradeContentsUITest, AMaxedKindDrawsABlank) {
    for (int k = 0; k < UpgradeContentsUI::KIND_COUNT; ++k) {
        const auto kind = static_cast<eUpgradeContents>(k);
        // Row count minus one is the top level, since the level is a row index and the last row is
        // not sold.
        UpgradeLadder::set_level(data().user_, kind, UpgradeLadder::rows(data(), kind) - 1);
    }
    open_lobby(0);
    // The draw is random, so it is repeated to give each kind several chances to be wrongly
    // offered.
    for (int i = 0; i < 8; ++i) shop_->set_random_ads_upgrdade();
    for (const auto& tab : shop_->tab_groups_) EXPECT_FALSE(tab.is_ads_enable_);
}

TEST_F(UpgradeContentsUITest, TheSessionGivesBackTheBannerRoomAndOffersAFreeUpgradeAfterFiveJumps) {
    auto* rt = find(SHOP)->get_component<eng::RectTransform>();
    // Read before the ads are marked as cleared, so it is the position that still leaves room for
    // the banner.
    const float banner_y = rt->anchored_position().y;
    data().game_.set_is_ad_clear(true);
    // The state is forced back to loading and update_loading() is called by hand, which runs the
    // step into the lobby again with the ad flag and the jump count already set.
    session_->game_state_ = eGameState::kLoading;
    // The leading :: is needed because the gtest base class declares a private member also called
    // Setup, which would hide the global function.
    session_->set_full_complete_cnt(::Setup().ADS_UPGRADE_PLAY_CNT);
    session_->update_loading();
    EXPECT_EQ(session_->game_state(), eGameState::kReady);
    EXPECT_FLOAT_EQ(rt->anchored_position().y, banner_y + UpgradeContentsUI::NO_ADS_UI_HEIGHT);
    EXPECT_TRUE(shown(SHOP));
    // Making the offer uses up the count, so the next one has to be earned again.
    EXPECT_EQ(session_->full_complete_cnt(), 0);
    int offers = 0;
    for (const auto& tab : shop_->tab_groups_) offers += tab.is_ads_enable_ ? 1 : 0;
    EXPECT_EQ(offers, 1);
}

// The session's once-a-second check in the lobby.
class BoostOfferTest : public UpgradeContentsUITest {
protected:
    // The small margin past the interval makes sure that a check has fallen due by the time the
    // wait ends.
    void lobby_second() { wait(InGameMgr::TUTORIAL_CHECK_INTERVAL + 0.04); }
    int64_t price() const { return data().lv_boost_.Getgold_cost(0); }
};

TEST_F(BoostOfferTest, OfferedOnlyAfterARunWhenTheGoldExceedsThePrice) {
    // The first three rows each fail one condition: no run yet, gold not above the price, boost
    // already owned. The last meets all three, and it comes last because its offer stays open.
    const struct {
        const char* name;
        int play_cnt;
        int64_t gold_over_price;
        int boost_lv;
        bool offered;
    } cases[] = {{"first lobby visit", 0, 1, 0, false},
                 {"gold equal to the price", 1, 0, 0, false},
                 {"boost already bought", 1, 1, 1, false},
                 {"after a run with more gold", 1, 1, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session_->game_play_cnt_ = c.play_cnt;
        data().user_.set_boost_lv(c.boost_lv);
        // With gold_over_price at 0 the player could just afford the boost but is not offered it:
        // the comparison is strict.
        open_lobby(price() + c.gold_over_price);
        lobby_second();
        EXPECT_EQ(shown(OFFER), c.offered);
        if (!c.offered) continue;
        // The test has not clicked a tab, so it is the offer that switched the shop to the boost
        // kind.
        EXPECT_EQ(shop_->cur_contents_, eUpgradeContents::kBoost);
        EXPECT_EQ(text_at("Canvas/force_boost_upgrade/panel/header/txt_title"), "Boost [0]");
        EXPECT_EQ(text_at("Canvas/force_boost_upgrade/panel/txt_opt"),
                  data().lv_boost_.Getdescription(0));
        EXPECT_EQ(text_at("Canvas/force_boost_upgrade/panel/btn_upgrade/txt_cost"),
                  Util::GetDisplayGoldBeginM(price(), false));
    }
}

TEST_F(BoostOfferTest, AcceptingBuysTheBoostAndClosingBuysNothingUntilTheNextRun) {
    session_->game_play_cnt_ = 1;
    // The 50 on top puts the gold above the price and is what must be left after accepting.
    open_lobby(price() + 50);
    lobby_second();
    ASSERT_TRUE(shown(OFFER));
    click(OFFER_CLOSE);
    EXPECT_FALSE(shown(OFFER));
    // Two more checks pass with the run count still at 1, so closing must silence the offer for
    // good until that count changes.
    lobby_second();
    lobby_second();
    EXPECT_FALSE(shown(OFFER));
    EXPECT_THAT(saves_, IsEmpty());
    EXPECT_EQ(data().user_.boost_lv(), 0);

    // Raising the count stands for another finished run, and the same gold is enough for the offer
    // to return.
    session_->game_play_cnt_ = 2;
    lobby_second();
    ASSERT_TRUE(shown(OFFER));
    events_.clear();
    click(OFFER_BUY);
    EXPECT_FALSE(shown(OFFER));
    EXPECT_EQ(data().user_.boost_lv(), 1);
    EXPECT_EQ(data().user_.gold(), 50);
    EXPECT_THAT(events_, ElementsAre("Game_Upgrade Upgrade=kBoost"));
    EXPECT_EQ(saved_user().boost_lv(), 1);
    // The boost level is now 1, so the next check must not bring the offer back.
    lobby_second();
    EXPECT_FALSE(shown(OFFER));
}

}  // namespace
