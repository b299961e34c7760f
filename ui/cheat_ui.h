// A developer's panel in the lobby: grant gold, lower upgrades, jump player levels (with their
// skin rewards) and clear the best distance. Only a development setting makes it reachable.
#pragma once

#include <cstdint>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

class JsonDataMgr;
class UserInfo;

class CheatUI : public eng::ComponentOf<CheatUI> {
public:
    static constexpr const char* ENABLE_SETTING = "cheat_panel";  // "1" turns the panel on
    static constexpr int32_t GOLD_ADD_SMALL = 1000;
    static constexpr int32_t GOLD_ADD_LARGE = 100000;

    // Wired in the scene.
    eng::Ref<eng::GameObject> group_;  // the panel's action buttons
    eng::Ref<eng::Button> btn_cheat_open_;
    eng::Ref<eng::Button> btn_gold_add_small_;
    eng::Ref<eng::Button> btn_gold_add_large_;
    eng::Ref<eng::Button> btn_speed_down_;
    eng::Ref<eng::Button> btn_boost_down_;
    eng::Ref<eng::Button> btn_bounce_down_;
    eng::Ref<eng::Button> btn_offline_down_;
    eng::Ref<eng::Button> btn_level_up_;
    eng::Ref<eng::Button> btn_level_down_;
    eng::Ref<eng::Button> btn_best_score_del_;

    // The live records, read when an action runs.
    UserInfo* user_ = nullptr;
    JsonDataMgr* json_ = nullptr;

    // Whether this run may show the panel at all.
    static bool is_enabled();

    // Opens or closes the action group; nothing unless the panel is enabled.
    void on_btn_cheat_open();
    void on_btn_gold_add(int _gold_add);
    void on_btn_speed_down();
    void on_btn_boost_down();
    void on_btn_bounce_down();
    void on_btn_offline_down();
    void on_btn_level_up(int _lv);
    void on_btn_best_score_del();

    static void describe(eng::FieldList<CheatUI>& f);

    void awake() override;

private:
    bool bind_records();
    // Lowers one upgrade level by 1 when above 0, then saves and recomputes the stats.
    void lower_upgrade(int (UserInfo::*get)() const, void (UserInfo::*set)(int));
    void save_and_refresh();
    void grant_level_skins(int from_lv, int to_lv);
};
