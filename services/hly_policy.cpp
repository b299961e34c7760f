#include "services/hly_policy.h"

#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/toggle.h"
#include "services/hly_helper.h"

void HLY_Policy::describe(eng::FieldList<HLY_Policy>& f) {
    f.add("TG_agree1", &HLY_Policy::TG_agree1).add("TG_agree2", &HLY_Policy::TG_agree2);
}

void HLY_Policy::ChangeAgreeToggles() {
    if (!TG_agree1 || !TG_agree2 || !TG_agree1->is_on() || !TG_agree2->is_on()) return;
    // Already agreed and locked: the second notice of the same change sends nothing again.
    if (!TG_agree1->interactable() && !TG_agree2->interactable()) return;
    TG_agree1->set_interactable(false);
    TG_agree2->set_interactable(false);
    eng::PlayerPrefs::set_int(HLY_Helper::POLICY_KEY, 1);
    if (!eng::PlayerPrefs::save()) eng::Log::error("Policy: the agreement could not be stored");
    HLY_Helper::Instance()->TWPlugin_AgreePolicy();
}
