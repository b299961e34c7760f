/*
 * Turns an upgrade kind into its ladder table, its level on the user record and its names, by a
 * switch in each case. Table reads check the kind and row first and then go through with_table,
 * while level reads and writes go straight to the user. next_price joins the two: the level held
 * in data.user_ becomes the row to price. Nothing is kept between calls.
 */
#include "ui/upgrade_ladder.h"

#include "data/json_data_mgr.h"
#include "data/user_info.h"
#include "engine/platform/log.h"

namespace {

// Calls f with the kind's loader; the loaders share their columns but not a base with them.
template <class F>
auto with_table(const JsonDataMgr& data, eUpgradeContents kind, F f) {
    // Each branch must return the same type, since the return type is deduced. A value that is no
    // kind lands on the speed table, so callers test is_kind first.
    switch (kind) {
        case eUpgradeContents::kBoost:
            return f(data.lv_boost_);
        case eUpgradeContents::kBounce:
            return f(data.lv_bounce_);
        case eUpgradeContents::kOfflineGold:
            return f(data.lv_offline_);
        default:
            return f(data.lv_speed_);
    }
}

// Relies on the kinds being numbered from kSpeed to just below kMax; one added there also needs
// its case in each switch, or with_table reads speed's rows for it.
bool is_kind(eUpgradeContents kind) {
    return kind >= eUpgradeContents::kSpeed && kind < eUpgradeContents::kMax;
}

}  // namespace

const char* UpgradeLadder::kind_name(eUpgradeContents kind) {
    switch (kind) {
        case eUpgradeContents::kSpeed:
            return "kSpeed";
        case eUpgradeContents::kBoost:
            return "kBoost";
        case eUpgradeContents::kBounce:
            return "kBounce";
        case eUpgradeContents::kOfflineGold:
            return "kOfflineGold";
        case eUpgradeContents::kMax:
            return "kMax";
        case eUpgradeContents::kError:
            break;
    }
    return "kError";
}

const char* UpgradeLadder::table_name(eUpgradeContents kind) {
    switch (kind) {
        case eUpgradeContents::kBoost:
            return "JSONlv_boost";
        case eUpgradeContents::kBounce:
            return "JSONlv_bounce";
        case eUpgradeContents::kOfflineGold:
            return "JSONlv_offline";
        default:
            return "JSONlv_speed";
    }
}

int UpgradeLadder::rows(const JsonDataMgr& data, eUpgradeContents kind) {
    if (!is_kind(kind)) return 0;
    return with_table(data, kind, [](const auto& t) { return t.row_count(); });
}

std::optional<int64_t> UpgradeLadder::gold_cost(const JsonDataMgr& data, eUpgradeContents kind,
                                                int row) {
    if (!is_kind(kind) || row < 0 || row >= rows(data, kind)) return std::nullopt;
    const int cost = with_table(data, kind, [row](const auto& t) { return t.Getgold_cost(row); });
    // Zero passes as a price; -1 is logged and yields nothing.
    if (cost < 0) {
        eng::Log::error("{0} row {1}: gold_cost {2} is not a price; that level is not sold",
                        table_name(kind), row, cost);
        return std::nullopt;
    }
    return cost;
}

std::string UpgradeLadder::description(const JsonDataMgr& data, eUpgradeContents kind, int row) {
    // A bad kind or row gives the same empty text as a blank description would.
    if (!is_kind(kind) || row < 0 || row >= rows(data, kind)) return "";
    return with_table(data, kind, [row](const auto& t) { return t.Getdescription(row); });
}

int UpgradeLadder::level(const UserInfo& user, eUpgradeContents kind) {
    switch (kind) {
        case eUpgradeContents::kSpeed:
            return user.speed_lv();
        case eUpgradeContents::kBoost:
            return user.boost_lv();
        case eUpgradeContents::kBounce:
            return user.bounce_lv();
        case eUpgradeContents::kOfflineGold:
            return user.offline_lv();
        default:
            return 0;
    }
}

void UpgradeLadder::set_level(UserInfo& user, eUpgradeContents kind, int level) {
    switch (kind) {
        case eUpgradeContents::kSpeed:
            user.set_speed_lv(level);
            break;
        case eUpgradeContents::kBoost:
            user.set_boost_lv(level);
            break;
        case eUpgradeContents::kBounce:
            user.set_bounce_lv(level);
            break;
        case eUpgradeContents::kOfflineGold:
            user.set_offline_lv(level);
            break;
        default:
            break;
    }
}

std::optional<int64_t> UpgradeLadder::next_price(const JsonDataMgr& data, eUpgradeContents kind) {
    const int lv = level(data.user_, kind);
    // Row lv prices the step from lv to lv + 1, so the last row is never sold: with 5 rows, levels
    // 0 to 3 have a price and 4 is the top. For kError, level and rows are both 0, and 0 >= -1
    // returns nothing.
    if (lv < 0 || lv >= rows(data, kind) - 1) return std::nullopt;
    return gold_cost(data, kind, lv);
}
