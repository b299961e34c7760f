// The upgrade shop. Buying spends gold and saves the player record at once; a free upgrade goes
// through the service helper's rewarded video, so the ad manager replaces one place only.
#include "ui/upgrade_contents_ui.h"

#include <algorithm>

#include "audio/sound_data.h"
#include "audio/sound_manager.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/util.h"
#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/hly_helper.h"
#include "sim/boat_controller.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/upgrade_ladder.h"
#include "ui/widget_calls.h"

namespace {

// Fallback for a kind that has no colour row.
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Indexed by the value of eUpgradeContents, as is TITLE_COLORS: a new or reordered kind needs both
// tables changed.
constexpr glm::vec4 BG_COLORS[] = {{0.96f, 0.341f, 0.364f, 1.0f},
                                   {0.996f, 0.678f, 0.372f, 1.0f},
                                   {0.219f, 0.737f, 0.611f, 1.0f},
                                   {0.709f, 0.333f, 0.984f, 1.0f}};
constexpr glm::vec4 TITLE_COLORS[] = {{0.854f, 0.239f, 0.262f, 1.0f},
                                      {0.96f, 0.596f, 0.247f, 1.0f},
                                      {0.074f, 0.623f, 0.49f, 1.0f},
                                      {0.627f, 0.282f, 0.874f, 1.0f}};

// Turns a kind into an array index, or -1 when it lies outside 0 to KIND_COUNT - 1. Test for -1
// before indexing, because a cast to size_t would make it a huge index.
int index_of(eUpgradeContents kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < UpgradeContentsUI::KIND_COUNT ? i : -1;
}

template <class T>
void set_color(const eng::Ref<T>& graphic, const glm::vec4& c) {
    if (graphic) graphic->set_color(c);
}

}  // namespace

void UpgradeContentsUI::describe(eng::FieldList<UpgradeContentsUI>& f) {
    f.add("tab_ads_markers_", &UpgradeContentsUI::tab_ads_markers_)
        .add("tab_disabled_", &UpgradeContentsUI::tab_disabled_)
        .add("tab_btns_", &UpgradeContentsUI::tab_btns_)
        .add("tab_icons_", &UpgradeContentsUI::tab_icons_)
        .add("contents_bg_", &UpgradeContentsUI::contents_bg_)
        .add("btn_upgrade_", &UpgradeContentsUI::btn_upgrade_)
        .add("upgrade_disable_", &UpgradeContentsUI::upgrade_disable_)
        .add("btn_upgrade_ads_", &UpgradeContentsUI::btn_upgrade_ads_)
        .add("txt_up_", &UpgradeContentsUI::txt_up_)
        .add("upgrade_cost_", &UpgradeContentsUI::upgrade_cost_)
        .add("upgrade_icon_", &UpgradeContentsUI::upgrade_icon_)
        .add("title_bar_", &UpgradeContentsUI::title_bar_)
        .add("txt_desc_main_", &UpgradeContentsUI::txt_desc_main_)
        .add("txt_desc_opt_", &UpgradeContentsUI::txt_desc_opt_);
}

glm::vec4 UpgradeContentsUI::get_bg_color(eUpgradeContents kind) {
    const int i = index_of(kind);
    return i < 0 ? WHITE : BG_COLORS[i];
}

glm::vec4 UpgradeContentsUI::get_title_color(eUpgradeContents kind) {
    const int i = index_of(kind);
    return i < 0 ? WHITE : TITLE_COLORS[i];
}

void UpgradeContentsUI::awake() {
    wire();
}

// Copies the parallel scene lists into one TabGroup per kind and attaches the click handlers. The
// flag is set first and never cleared, so later calls from awake(), show_contents() or
// on_btn_tab() add no second listener; a doubled one would buy two levels with one click.
void UpgradeContentsUI::wire() {
    if (wired_) return;
    wired_ = true;
    for (int i = 0; i < KIND_COUNT; ++i) {
        const auto n = static_cast<size_t>(i);
        TabGroup& tab = tab_groups_[n];
        // A scene list may be shorter than KIND_COUNT; the missing entries keep the tab's default
        // reference.
        if (n < tab_ads_markers_.size()) tab.ads_enanbled_marker_ = tab_ads_markers_[n];
        if (n < tab_disabled_.size()) tab.disabled_ = tab_disabled_[n];
        if (n < tab_icons_.size()) tab.icon_ = tab_icons_[n];
        if (n < tab_btns_.size()) tab.btn_ = tab_btns_[n];
        if (!tab.btn_) {
            eng::Log::error("UpgradeContentsUI: tab {0} has no button; it cannot be selected", i);
            continue;
        }
        // Wired here rather than in the scene: documents cannot bind methods.
        tab.btn_->on_click().add_listener([this, i] { on_btn_tab(i); });
    }
    if (btn_upgrade_) btn_upgrade_->on_click().add_listener([this] { on_btn_contents_lv_up(); });
    if (btn_upgrade_ads_) {
        btn_upgrade_ads_->on_click().add_listener([this] { on_btn_ads_contents_lv_up(); });
    }
}

bool UpgradeContentsUI::is_shown() const {
    return game_object()->active_in_hierarchy();
}

void UpgradeContentsUI::show_contents() {
    // A panel whose object starts hidden has not woken yet when it is first shown.
    wire();
    // On the first show no tab is chosen yet, so speed is selected and the tabs are styled. Later
    // shows keep the last tab.
    if (cur_contents_ == eUpgradeContents::kError) {
        cur_contents_ = eUpgradeContents::kSpeed;
        update_button_select();
    }
    // Filled before the object is activated, so the panel does not appear with old prices.
    fill_update_contents();
    game_object()->set_active(true);
    // The button starts at normal size whatever scale it had when the panel was hidden.
    if (btn_upgrade_) btn_upgrade_->transform()->set_local_scale(glm::vec3(1.0f));
}

void UpgradeContentsUI::hide_contents() {
    game_object()->set_active(false);
}

// For changes made elsewhere, such as gold earned. A hidden panel can skip this because
// show_contents() fills it anyway.
void UpgradeContentsUI::refresh_if_shown() {
    if (cur_contents_ != eUpgradeContents::kError && is_shown()) fill_update_contents();
}

void UpgradeContentsUI::set_ad_clear_pos(bool _is_clear) {
    if (!_is_clear) return;
    auto* rt = game_object()->get_component<eng::RectTransform>();
    if (!rt) return;
    // Relative to the present position, so each call with true moves the panel by another
    // NO_ADS_UI_HEIGHT.
    rt->set_anchored_position(rt->anchored_position() + glm::vec2(0.0f, NO_ADS_UI_HEIGHT));
}

void UpgradeContentsUI::on_btn_tab(int _type) {
    const auto kind = static_cast<eUpgradeContents>(_type);
    // The index arrives as a plain int, so a value without a tab is dropped before it can become
    // the current kind.
    if (index_of(kind) < 0) return;
    wire();
    cur_contents_ = kind;
    update_button_select();
    fill_update_contents();
    play_sound(SoundData::BUTTON);
}

// Buys one level of the selected kind at the price last put on the button. is_enabled_ and
// cur_gold_cost_ both come from fill_update_contents(), so that must have run for this tab.
void UpgradeContentsUI::on_btn_contents_lv_up() {
    JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!data || !is_enabled_ || index_of(cur_contents_) < 0) return;
    // Gold is read again here, since it may have dropped after the button was last filled.
    if (data->user_.gold() < cur_gold_cost_) return;
    // Not saved at this point: upgrade_contents() raises the level and then saves the record, so
    // payment and level are stored together.
    data->user_.add_gold(-cur_gold_cost_);
    upgrade_contents(cur_contents_);
}

void UpgradeContentsUI::on_btn_ads_contents_lv_up() {
    // A null tab means no valid kind is selected; past this test cur_contents_ is a valid index,
    // which grant_free_upgrade() relies on.
    const TabGroup* tab = selected_tab();
    if (!tab || !tab->is_ads_enable_ || !HLY_Helper::isVideoAdsAble()) return;
    // The offer is used up only by a video watched: one that cannot be shown, or fails, leaves
    // it for a later try.
    const eUpgradeContents offered = cur_contents_;
    // The panel may be destroyed before the video reports back; the callback then does nothing.
    const eng::Ref<UpgradeContentsUI> self(this);
    HLY_Helper::ShowRewardedAds([self, offered](bool completed) {
        UpgradeContentsUI* shop = self.get();
        if (!shop) return;
        if (completed) {
            shop->grant_free_upgrade(offered);
        } else {
            shop->fill_update_contents();
        }
    });
}

// Needs a valid kind, as the index is used unchecked. The offer is cleared before the upgrade, so
// a second report for the same offer grants nothing.
void UpgradeContentsUI::grant_free_upgrade(eUpgradeContents kind) {
    TabGroup& tab = tab_groups_[static_cast<size_t>(index_of(kind))];
    if (!tab.is_ads_enable_) return;  // already granted, or dropped at the ladder's top
    tab.is_ads_enable_ = false;
    // Granting the offer starts the full-complete count again from 0, even if the upgrade is
    // refused just below.
    if (InGameMgr::inst_) InGameMgr::inst_->set_full_complete_cnt(0);
    if (is_at_top(kind)) {
        eng::Log::warning("UpgradeContentsUI: free {0} upgrade refused at the ladder's top",
                          STR_CONTENTS_TYPE[index_of(kind)]);
        update_button_select();
        fill_update_contents();
        return;
    }
    upgrade_contents(kind);
}

// Levels are row indices, so with 10 rows level 9 is the top. Missing data also counts as the top,
// so that nothing is offered or granted without a record.
bool UpgradeContentsUI::is_at_top(eUpgradeContents kind) const {
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    return !data || UpgradeLadder::level(data->user_, kind) >= UpgradeLadder::rows(*data, kind) - 1;
}

// Puts a free-upgrade offer on one kind picked at random. Nothing happens without data, without a
// video ready or while an earlier offer stands.
void UpgradeContentsUI::set_random_ads_upgrdade() {
    JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!data || !HLY_Helper::isVideoAdsAble()) return;
    // One offer stands at a time.
    if (std::any_of(tab_groups_.begin(), tab_groups_.end(),
                    [](const TabGroup& t) { return t.is_ads_enable_; })) {
        return;
    }
    const auto kind = static_cast<eUpgradeContents>(eng::Random::game().range(0, KIND_COUNT));
    // A maxed kind draws a blank this time.
    tab_groups_[static_cast<size_t>(kind)].is_ads_enable_ = !is_at_top(kind);
    if (cur_contents_ == eUpgradeContents::kError) return;  // styled when first shown
    update_button_select();
    fill_update_contents();
}

UpgradeContentsUI::TabGroup* UpgradeContentsUI::selected_tab() {
    const int i = index_of(cur_contents_);
    return i < 0 ? nullptr : &tab_groups_[static_cast<size_t>(i)];
}

// Recomputes the price, the buy state and the look of the selected tab. It has to follow each
// change of tab, level, gold or offer, because the buy handler trusts the values kept here.
void UpgradeContentsUI::fill_update_contents() {
    JsonDataMgr* data = JsonDataMgr::inst_.get();
    TabGroup* tab = selected_tab();
    if (!data || !tab) return;
    const eUpgradeContents kind = cur_contents_;
    const int level = UpgradeLadder::level(data->user_, kind);
    const int rows = UpgradeLadder::rows(*data, kind);
    const std::optional<int64_t> cost = UpgradeLadder::gold_cost(*data, kind, level);
    // No price is an error only if the level lies outside the table; a level inside it may have no
    // price, and the label then shows a dash.
    if (!cost && (level < 0 || level >= rows)) {
        eng::Log::error(
            "UpgradeContentsUI: {0} has {1} rows but the {2} level is {3}; nothing "
            "can be bought there",
            UpgradeLadder::table_name(kind), rows, STR_CONTENTS_TYPE[index_of(kind)], level);
    }
    cur_gold_cost_ = cost.value_or(0);
    set_label(txt_desc_opt_, UpgradeLadder::description(*data, kind, level));

    // Buying needs a price, a next row and enough gold. With 10 rows, level 8 is the last one that
    // can be bought from; at level 9 the button is off even if the row has a price.
    is_enabled_ = cost.has_value() && level < rows - 1 && data->user_.gold() >= cur_gold_cost_;

    set_label(upgrade_cost_, cost ? Util::GetDisplayGoldBeginM(cur_gold_cost_, false) : "-");
    set_label(txt_desc_main_,
              eng::Log::compose(STR_DESC_MAIN_FORMAT, STR_CONTENTS_TYPE[index_of(kind)], level));
    if (btn_upgrade_ads_) btn_upgrade_ads_->game_object()->set_active(tab->is_ads_enable_);
    set_interactable(btn_upgrade_, is_enabled_);
    set_visible(upgrade_disable_, !is_enabled_);

    // A free offer lights the texts even when the gold is short, while the buy button itself stays
    // disabled.
    const bool lit = is_enabled_ || tab->is_ads_enable_;
    set_color(txt_up_, lit ? ENABLED_ICON_COLOR : DISABLED_UP_TXT_COLOR);
    set_color(upgrade_cost_, lit ? ENABLED_GOLD_COLOR : DISABLED_ICON_GOLD_TXT_COLOR);
    set_color(upgrade_icon_, lit ? ENABLED_UP_ICON_COLOR : DISABLED_ICON_GOLD_TXT_COLOR);
}

// Styles the tabs and the panel's colours for cur_contents_. The selected tab cannot be clicked
// again.
void UpgradeContentsUI::update_button_select() {
    for (int i = 0; i < KIND_COUNT; ++i) {
        TabGroup& tab = tab_groups_[static_cast<size_t>(i)];
        const auto kind = static_cast<eUpgradeContents>(i);
        const bool selected = kind == cur_contents_;
        set_interactable(tab.btn_, !selected);
        set_visible(tab.disabled_, !selected);
        set_color(tab.icon_, selected ? ENABLED_ICON_COLOR : DISABLED_ICON_COLOR);
        // The marker points to offers on other tabs; on the selected one, btn_upgrade_ads_ shows
        // the offer instead.
        set_visible(tab.ads_enanbled_marker_, !selected && tab.is_ads_enable_);
        if (!selected) continue;
        set_color(title_bar_, get_title_color(kind));
        for (const auto& bg : contents_bg_) set_color(bg, get_bg_color(kind));
    }
}

// The shared end of paid and free upgrades: raises the level by one, refreshes, saves, then tells
// the rest of the game. It checks neither gold nor the top of the ladder, so callers must have
// done both.
void UpgradeContentsUI::upgrade_contents(eUpgradeContents kind) {
    JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!data || index_of(kind) < 0) return;
    UpgradeLadder::set_level(data->user_, kind, UpgradeLadder::level(data->user_, kind) + 1);
    HLY_Helper::FA_LogEvent("Game_Upgrade", "Upgrade", UpgradeLadder::kind_name(kind));
    // No free level stands above the top.
    TabGroup& tab = tab_groups_[static_cast<size_t>(index_of(kind))];
    // Takes effect when a paid level reaches the top while an offer stands: with 10 rows, buying
    // from 8 to 9 drops it. Done before the refill below, which then hides the ad button.
    if (tab.is_ads_enable_ && is_at_top(kind)) {
        tab.is_ads_enable_ = false;
        update_button_select();
    }
    fill_update_contents();
    if (!data->user_.save_user_info()) {
        eng::Log::error(
            "UpgradeContentsUI: the {0} upgrade could not be saved; it holds until "
            "the app closes",
            STR_CONTENTS_TYPE[index_of(kind)]);
    }
    // Derived stats are recalculated from the new level before the boat is told of the upgrade.
    data->user_.calculate_stat_data();
    check_upgrade_achievements();

    if (btn_upgrade_) {
        if (auto* anim = btn_upgrade_->game_object()->get_component<eng::Animator>()) {
            anim->play(UPGRADE_ANIM_STATE);
        }
    }
    if (InGameMgr::inst_ && InGameMgr::inst_->boat()) InGameMgr::inst_->boat()->on_boat_upgrade();
    if (InGameUIMgr::inst_) InGameUIMgr::inst_->update_top_ui_info();
    play_sound(SoundData::UPGRADE);
}

// Goes by the highest single level, not the sum: levels 3, 12 and 5 count as 12.
void UpgradeContentsUI::check_upgrade_achievements() const {
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!data) return;
    int highest = 0;
    for (int i = 0; i < KIND_COUNT; ++i) {
        highest =
            std::max(highest, UpgradeLadder::level(data->user_, static_cast<eUpgradeContents>(i)));
    }
    HLY_Helper* helper = HLY_Helper::Instance();
    for (int step = 0; step < 3; ++step) {
        // The thresholds are one, two and three times ACHIEVEMENT_STEP. Those passed earlier are
        // reported again after each upgrade, so one that was missed before is made up for.
        if (highest >= ACHIEVEMENT_STEP * (step + 1)) {
            helper->GPGS_AGC_UnlockAchievement(UPGRADE_ACHIEVEMENTS[step], 100.0f);
        }
    }
}

// Plays at the camera's position, or at the origin when there is no object manager.
void UpgradeContentsUI::play_sound(const char* sound) const {
    if (!SoundManager::s_Inst) return;
    const glm::vec3 at = ObjectMgr::inst_ ? ObjectMgr::inst_->get_cam_pos() : glm::vec3(0.0f);
    SoundManager::s_Inst->PlayEffect(at, sound, false, SOUND_VOLUME);
}
