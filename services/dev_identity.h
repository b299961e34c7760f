// A development stand-in for a publisher login: the settings "dev_member_id" and "dev_nickname"
// give the helper a member id and nickname at start, so best-score reports can be tried against
// a local game server before a player signs in. Unset (the default), nothing changes.
#pragma once

class HLY_Helper;

class DevIdentity {
public:
    // Sets TW_GuestID and TW_UserNickName from the settings when dev_member_id is given.
    static void apply(HLY_Helper& helper);
};
