/*
 * Turns changes of two check boxes into one stored agreement. Each change leads through
 * ChangeAgreeToggles() to agree_once(), which decides from the state of the boxes and calls
 * store_agreement() only if neither record holds an agreement yet.
 */
#include "services/hly_policy.h"

#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/toggle.h"
#include "services/hly_helper.h"

void HLY_Policy::describe(eng::FieldList<HLY_Policy>& f) {
    f.add("TG_agree1", &HLY_Policy::TG_agree1).add("TG_agree2", &HLY_Policy::TG_agree2);
}

void HLY_Policy::awake() {
    // Either box may be missing from the scene; agree_once() then refuses the pair.
    for (const eng::Ref<eng::Toggle>& box : {TG_agree1, TG_agree2}) {
        if (box) box->on_value_changed().add_listener([this](bool) { ChangeAgreeToggles(); });
    }
}

bool HLY_Policy::is_agreed() {
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    return HLY_Helper::IsAgree_PolicyHLY() || (data && data->game_.is_eula_agree());
}

void HLY_Policy::ChangeAgreeToggles() {
    agree_once(TG_agree1.get(), TG_agree2.get());
}

bool HLY_Policy::agree_once(eng::Toggle* first, eng::Toggle* second) {
    if (!first || !second || !first->is_on() || !second->is_on()) return false;
    // Locked boxes were agreed already: a second notice of the same change sends nothing.
    if (!first->interactable() && !second->interactable()) return false;
    // Locking comes before the check of the records, so the boxes also lock for a player who
    // agreed earlier.
    first->set_interactable(false);
    second->set_interactable(false);
    if (is_agreed()) return false;
    store_agreement();
    return true;
}

void HLY_Policy::store_agreement() {
    // Either record alone satisfies is_agreed(). A failed save is logged and does not stop the
    // report to the SDK.
    eng::PlayerPrefs::set_int(HLY_Helper::POLICY_KEY, 1);
    if (!eng::PlayerPrefs::save()) eng::Log::error("Policy: the agreement could not be stored");
    if (JsonDataMgr* data = JsonDataMgr::inst_.get()) {
        data->game_.set_is_eula_agree(true);
        if (!data->game_.save_game_info()) eng::Log::error("Policy: the game record was not saved");
    }
    HLY_Helper::Instance()->TWPlugin_AgreePolicy();
    HLY_Helper::FA_LogEvent(AGREE_EVENT);
}
