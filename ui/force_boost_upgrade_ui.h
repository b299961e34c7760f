// The first boost level, offered once a player who has never bought it can afford it; buying
// goes through the shop's own buy button, and a close control turns the offer down.
#pragma once

#include <cstdint>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class ForceBoostUpgradeUI : public eng::ComponentOf<ForceBoostUpgradeUI> {
public:
    static constexpr const char* TITLE_FORMAT = "Boost [{0}]";

    // Wired in the scene.
    eng::Ref<eng::Text> force_upgrade_opt_;
    eng::Ref<eng::Text> force_upgrade_cost_;
    eng::Ref<eng::Text> force_upgrade_title_;
    eng::Ref<eng::Button> btn_upgrade_;  // runs on_btn_force_boost_upgrade
    eng::Ref<eng::Button> btn_close_;    // hides the offer, buying nothing

    bool is_open() const;
    // Closed without buying: not offered again until another run has been played.
    bool is_declined() const;
    void show_ui();
    void hide_ui();
    void on_btn_force_boost_upgrade();

    static void describe(eng::FieldList<ForceBoostUpgradeUI>& f);

    void awake() override;

private:
    void wire();
    void decline();
    bool wired_ = false;
    int32_t declined_at_play_cnt_ = -1;  // the session's run count when it was turned down
};
