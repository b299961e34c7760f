#include "ui/policy_card_ui.h"

#include "core/in_game_mgr.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "services/hly_policy.h"
#include "ui/boat_select_ui.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/widget_calls.h"

void PolicyCardUI::describe(eng::FieldList<PolicyCardUI>& f) {
    f.add("card_", &PolicyCardUI::card_);
}

bool PolicyCardUI::lobby_is_free() {
    const InGameMgr* session = InGameMgr::inst_;
    if (!session || session->game_state() != eGameState::kReady) return false;
    // The skin window fills the card's place; the hub hides the start button for it too.
    const InGameUIMgr* hub = InGameUIMgr::inst_;
    const BoatSelectUI* skins = hub ? hub->boat_selector() : nullptr;
    return !(skins && skins->is_opened());
}

void PolicyCardUI::start() {
    // Agreed at an earlier start: the card never shows again.
    gone_ = HLY_Policy::is_agreed();
    set_visible(card_, !gone_ && lobby_is_free());
}

void PolicyCardUI::update() {
    if (gone_) {
        set_visible(card_, false);
        return;
    }
    if (HLY_Policy::is_agreed()) {
        lingered_ += eng::Time::delta_time();
        gone_ = lingered_ >= LINGER_TIME;
    }
    set_visible(card_, !gone_ && lobby_is_free());
}
