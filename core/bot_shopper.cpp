/*
 * Works out one click from the current UI and gold and keeps no state, so the caller has to ask
 * again after each click. A purchase can take two calls: one selects the tab, the next sees it
 * selected and buys.
 */
#include "core/bot_shopper.h"

#include "data/json_data_mgr.h"
#include "ui/force_boost_upgrade_ui.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/upgrade_contents_ui.h"
#include "ui/upgrade_ladder.h"

namespace {

// The cheapest kind whose next level the gold covers; the lower kind on a tie.
std::optional<eUpgradeContents> cheapest_affordable(const JsonDataMgr& data) {
    std::optional<eUpgradeContents> best;
    int64_t best_price = 0;
    for (int i = 0; i < UpgradeContentsUI::KIND_COUNT; ++i) {
        const auto kind = static_cast<eUpgradeContents>(i);
        const std::optional<int64_t> price = UpgradeLadder::next_price(data, kind);
        if (!price || *price > data.user_.gold()) continue;
        // Strictly less keeps the earlier kind on equal prices: with 100 gold and prices 120, 80,
        // 80, kind 1 wins.
        if (!best || *price < best_price) {
            best = kind;
            best_price = *price;
        }
    }
    return best;
}

}  // namespace

std::optional<std::string> BotShopper::next_click() {
    InGameUIMgr* hub = InGameUIMgr::inst_;
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!hub || !data) return std::nullopt;
    if (hub->force_upgrade_ui() && hub->force_upgrade_ui()->is_open()) return OFFER_BUY_BUTTON;
    const UpgradeContentsUI* shop = hub->up_contents();
    if (!shop || !shop->is_shown()) return std::nullopt;
    const std::optional<eUpgradeContents> kind = cheapest_affordable(*data);
    if (!kind) return std::nullopt;
    // The kind's value indexes TAB_BUTTONS, so enum and array must keep the same order.
    if (shop->cur_contents_ != *kind) return TAB_BUTTONS[static_cast<int>(*kind)];
    return BUY_BUTTON;
}
