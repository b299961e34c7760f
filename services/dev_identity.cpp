/*
 * Copies a configured member id and nickname into the helper's identity fields; without a member
 * id both fields stay as they were, even with a nickname set.
 */
#include "services/dev_identity.h"

#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "services/hly_helper.h"

void DevIdentity::apply(HLY_Helper& helper) {
    const std::string member_id = eng::Settings::get("dev_member_id");
    if (member_id.empty()) return;
    helper.TW_GuestID = member_id;
    helper.TW_UserNickName = eng::Settings::get("dev_nickname");
    eng::Log::warning("Development identity in use: member id {0}", eng::excerpt(member_id));
}
