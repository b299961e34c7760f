// One upgrade kind's ladder and the player's level on it, read the same way by the shop, the
// boost offer and the built-in player: the four ladder tables have the same columns but
// separate loader types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/e_upgrade_contents.h"

class JsonDataMgr;
class UserInfo;

class UpgradeLadder {
public:
    // The enum's name, as the analytics event carries it ("kSpeed").
    static const char* kind_name(eUpgradeContents kind);
    static const char* table_name(eUpgradeContents kind);

    static int rows(const JsonDataMgr& data, eUpgradeContents kind);
    // Nothing when the row is outside the table or its price is not a price (logged by the
    // table or here).
    static std::optional<int64_t> gold_cost(const JsonDataMgr& data, eUpgradeContents kind,
                                            int row);
    static std::string description(const JsonDataMgr& data, eUpgradeContents kind, int row);

    static int level(const UserInfo& user, eUpgradeContents kind);
    static void set_level(UserInfo& user, eUpgradeContents kind, int level);

    // The price of the next level when one can be bought at all (below the last row), whatever
    // the gold; nothing at the top or when the table has no row for the level.
    static std::optional<int64_t> next_price(const JsonDataMgr& data, eUpgradeContents kind);
};
