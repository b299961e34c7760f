// How the built-in player spends gold between runs, one click at a time: accept the first-boost
// offer when it is shown; otherwise buy the cheapest upgrade the gold covers (the lower tab on a
// tie), selecting its tab first; stop when nothing is affordable.
#pragma once

#include <optional>
#include <string>

class BotShopper {
public:
    static constexpr const char* OFFER_BUY_BUTTON = "Canvas/force_boost_upgrade/panel/btn_upgrade";
    static constexpr const char* SHOP = "Canvas/Lobby/upgrade_contents";
    static constexpr const char* BUY_BUTTON = "Canvas/Lobby/upgrade_contents/body/btn_upgrade";
    static constexpr const char* TAB_BUTTONS[4] = {
        "Canvas/Lobby/upgrade_contents/tabs/tab_speed",
        "Canvas/Lobby/upgrade_contents/tabs/tab_boost",
        "Canvas/Lobby/upgrade_contents/tabs/tab_bounce",
        "Canvas/Lobby/upgrade_contents/tabs/tab_offline"};

    // The widget path the rule presses next; nothing once shopping is done for this visit.
    static std::optional<std::string> next_click();
};
