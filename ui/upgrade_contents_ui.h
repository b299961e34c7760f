// The lobby's upgrade shop: one tab per boat stat, the stat's level, description and next price,
// a buy button and, on at most one tab, a free upgrade paid for by a rewarded video.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "ui/e_upgrade_contents.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

class UpgradeContentsUI : public eng::ComponentOf<UpgradeContentsUI> {
public:
    static constexpr int KIND_COUNT = static_cast<int>(eUpgradeContents::kMax);
    static constexpr const char* STR_CONTENTS_TYPE[KIND_COUNT] = {"Speed", "Boost", "Bounciness",
                                                                  "Offline rewards"};
    static constexpr const char* STR_DESC_MAIN_FORMAT = "{0} [{1}]";
    static constexpr float NO_ADS_UI_HEIGHT = -130.0f;  // UI units: the banner's room, given back
    static constexpr float SOUND_VOLUME = 0.6f;
    static constexpr const char* UPGRADE_ANIM_STATE = "run";
    // Games-service achievements for the highest upgrade level reaching 10, 20 and 30.
    static constexpr int ACHIEVEMENT_STEP = 10;
    static constexpr const char* UPGRADE_ACHIEVEMENTS[3] = {"achievement_master_mechanic_1",
                                                            "achievement_master_mechanic_2",
                                                            "achievement_master_mechanic_3"};

    static constexpr glm::vec4 ENABLED_ICON_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 DISABLED_ICON_COLOR{1.0f, 1.0f, 1.0f, 0.6f};
    // A deep amber: a lighter gold reads at under 4.5:1 on the buy button's cream.
    static constexpr glm::vec4 ENABLED_GOLD_COLOR{0.561f, 0.227f, 0.024f, 1.0f};
    static constexpr glm::vec4 ENABLED_UP_ICON_COLOR{0.984f, 0.537f, 0.298f, 1.0f};
    static constexpr glm::vec4 DISABLED_UP_TXT_COLOR{0.396f, 0.388f, 0.368f, 1.0f};
    static constexpr glm::vec4 DISABLED_ICON_GOLD_TXT_COLOR{0.756f, 0.756f, 0.756f, 1.0f};

    struct TabGroup {
        eng::Ref<eng::GameObject> ads_enanbled_marker_;  // the video marker on the tab
        eng::Ref<eng::GameObject> disabled_;             // dims an unselected tab
        eng::Ref<eng::Button> btn_;
        eng::Ref<eng::Image> icon_;
        bool is_ads_enable_ = false;  // the next level of this kind can be had for a video
    };

    // Built on waking from the four wired lists below, one entry per kind in order.
    std::array<TabGroup, KIND_COUNT> tab_groups_;
    std::vector<eng::Ref<eng::GameObject>> tab_ads_markers_;
    std::vector<eng::Ref<eng::GameObject>> tab_disabled_;
    std::vector<eng::Ref<eng::Button>> tab_btns_;
    std::vector<eng::Ref<eng::Image>> tab_icons_;

    std::vector<eng::Ref<eng::Image>> contents_bg_;  // tinted in the kind's background colour
    eng::Ref<eng::Button> btn_upgrade_;              // has an animator with the state "run"
    eng::Ref<eng::GameObject> upgrade_disable_;  // covers the buy button while it cannot be used
    eng::Ref<eng::Button> btn_upgrade_ads_;      // the free upgrade
    eng::Ref<eng::Text> txt_up_;
    eng::Ref<eng::Text> upgrade_cost_;
    eng::Ref<eng::Image> upgrade_icon_;
    eng::Ref<eng::Image> title_bar_;
    eng::Ref<eng::Text> txt_desc_main_;
    eng::Ref<eng::Text> txt_desc_opt_;

    int64_t cur_gold_cost_ = 0;  // the price shown
    bool is_enabled_ = false;    // the buy button works
    eUpgradeContents cur_contents_ = eUpgradeContents::kError;

    void show_contents();
    void hide_contents();
    bool is_shown() const;
    void set_ad_clear_pos(bool _is_clear);
    void on_btn_tab(int _type);
    void on_btn_contents_lv_up();
    void on_btn_ads_contents_lv_up();
    void set_random_ads_upgrdade();
    // The panel again after the gold changed elsewhere (a payout), when it is shown.
    void refresh_if_shown();

    static glm::vec4 get_bg_color(eUpgradeContents kind);
    static glm::vec4 get_title_color(eUpgradeContents kind);

    static void describe(eng::FieldList<UpgradeContentsUI>& f);

    void awake() override;

private:
    void fill_update_contents();
    void update_button_select();
    void upgrade_contents(eUpgradeContents kind);
    void grant_free_upgrade(eUpgradeContents kind);
    bool is_at_top(eUpgradeContents kind) const;
    void check_upgrade_achievements() const;
    void play_sound(const char* sound) const;
    TabGroup* selected_tab();
    void wire();

    bool wired_ = false;
};
