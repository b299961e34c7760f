"""The upgrade shop's UI templates, written by tools/gen_prefabs.py: the lobby's upgrade panel
(Prefab/ui/upgrade_contents), the first-boost offer (Prefab/ui/force_boost_upgrade) and the buy
button's animation. The game scene nests both panels and wires the hub to them.

Layout in reference units (720 x 1280, portrait). The panel sits at the bottom above the
banner's room; the start button and the skin button go above it.
"""

KINDS = [("speed", "icon_speed", [0.96, 0.341, 0.364, 1]),
         ("boost", "icon_boost", [0.996, 0.678, 0.372, 1]),
         ("bounce", "icon_bounce", [0.219, 0.737, 0.611, 1]),
         ("offline", "icon_offline", [0.709, 0.333, 0.984, 1])]

PANEL_W, PANEL_Y = 688, 130          # the banner's room below; the shop moves down into it
TAB_W, TAB_H, TAB_GAP = 166, 72, 6
# The body stacks the title bar, the description line (the whole width) and the buttons below
# it, so a free-upgrade button beside the buy button never covers the description.
BODY_H = 188
BUTTON_H = 92
# A deep amber: the lighter gold of old read at 3.6:1 on the buy button's cream and 2.6:1 on the
# offer's yellow; this one reads at 4.5:1 or more on both (the shop sets the same colour).
ENABLED_GOLD = [0.561, 0.227, 0.024, 1]
NAVY = [0.114, 0.169, 0.325, 1]
WHITE = [1, 1, 1, 1]


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchor_min": amin, "anchor_max": amax, "pivot": pivot,
            "anchored_position": pos, "size_delta": size}


def fill():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def image(sprite, color=None, hits=False):
    c = {"type": "Image", "sprite": sprite, "raycast_target": hits}
    if color:
        c["color"] = color
    return c


def text(value, size, align, color, rich=False):
    return {"type": "Text", "text": value, "font_size": size, "alignment": align,
            "color": color, "rich_text": rich}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def tab(i, kind, icon, color):
    x = i * (TAB_W + TAB_GAP) + TAB_GAP / 2
    return node("tab_" + kind, [rect([0, 1], [0, 1], [0, 1], [x, 0], [TAB_W, TAB_H]),
                                image("shop_tab", color, hits=True),
                                # No state tint: the selected tab is unusable but must stay bright.
                                {"type": "Button"}], [
        node("icon", [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -2], [58, 58]), image(icon)]),
        node("disabled", [fill(), image("shop_tab_dim")]),
        node("ads_marker", [rect([1, 1], [1, 1], [0.5, 0.5], [-20, -16], [44, 44]),
                            image("shop_video_marker")], active=False)])


ROOT = "upgrade_contents"


def upgrade_contents():
    tabs = node("tabs", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, TAB_H])],
                [tab(i, *k) for i, k in enumerate(KINDS)])
    buy = node("btn_upgrade", [
        rect([1, 0], [1, 0], [1, 0], [-16, 4], [236, BUTTON_H]), image("shop_btn_buy", hits=True),
        {"type": "Button", "target_graphic": ROOT + "/body/btn_upgrade"},
        {"type": "Animator", "states": ["run"], "clips": ["Anim/btn_upgrade_run"]}], [
        node("txt_up", [rect([0, 1], [1, 1], [0.5, 1], [0, -9], [0, 28]),
                        text("UPGRADE", 24, 4, WHITE)]),
        node("icon", [rect([0, 0], [0, 0], [0.5, 0.5], [44, 32], [28, 34]),
                      image("shop_up_arrow", [0.984, 0.537, 0.298, 1])]),
        node("cost", [rect([0, 0], [1, 0], [0.5, 0], [20, 13], [-60, 38]),
                      text("0", 34, 4, ENABLED_GOLD)]),
        node("disable", [fill(), image("shop_btn_cover")], active=False)])
    free = node("btn_upgrade_ads", [
        rect([1, 0], [1, 0], [1, 0], [-264, 4], [196, BUTTON_H]), image("shop_btn_video", hits=True),
        {"type": "Button", "target_graphic": ROOT + "/body/btn_upgrade_ads"}], [
        node("icon", [rect([0, 0.5], [0, 0.5], [0.5, 0.5], [44, 8], [52, 52]),
                      image("shop_video_marker")]),
        node("caption", [rect([0, 0], [1, 1], [0, 0.5], [72, 8], [-80, 0]),
                         text("FREE", 32, 3, NAVY)])], active=False)
    body = node("body", [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, BODY_H]),
                         image("shop_body", KINDS[0][2])], [
        node("title_bar", [rect([0, 1], [1, 1], [0.5, 1], [0, -6], [-24, 46]),
                           image("shop_title_bar", [0.854, 0.239, 0.262, 1])], [
            node("txt_desc_main", [rect([0, 0], [1, 1], [0.5, 0.5], [4, 0], [-32, 0]),
                                   text("Speed [0]", 30, 3, WHITE)])]),
        node("txt_desc_opt", [rect([0, 0], [1, 0], [0, 0.5], [20, BUTTON_H + 24], [-40, 34]),
                              text("", 26, 3, WHITE)]),
        free, buy])
    panel = node(ROOT, [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, PANEL_Y],
                             [PANEL_W, TAB_H + BODY_H]),
                        {"type": "UpgradeContentsUI",
                         "tab_ads_markers_": [tab_path(k, "ads_marker") for k in KINDS],
                         "tab_disabled_": [tab_path(k, "disabled") for k in KINDS],
                         "tab_btns_": [tab_path(k) for k in KINDS],
                         "tab_icons_": [tab_path(k, "icon") for k in KINDS],
                         "contents_bg_": [ROOT + "/body"],
                         "btn_upgrade_": ROOT + "/body/btn_upgrade",
                         "upgrade_disable_": ROOT + "/body/btn_upgrade/disable",
                         "btn_upgrade_ads_": ROOT + "/body/btn_upgrade_ads",
                         "txt_up_": ROOT + "/body/btn_upgrade/txt_up",
                         "upgrade_cost_": ROOT + "/body/btn_upgrade/cost",
                         "upgrade_icon_": ROOT + "/body/btn_upgrade/icon",
                         "title_bar_": ROOT + "/body/title_bar",
                         "txt_desc_main_": ROOT + "/body/title_bar/txt_desc_main",
                         "txt_desc_opt_": ROOT + "/body/txt_desc_opt"}],
                 [body, tabs])
    return panel


def tab_path(kind, child=None):
    p = ROOT + "/tabs/tab_" + kind[0]
    return p + "/" + child if child else p


OFFER = "force_boost_upgrade"


def force_boost_upgrade():
    panel = node("panel", [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 60], [560, 520]),
                           image("panel_white", hits=True)], [
        node("header", [rect([0, 1], [1, 1], [0.5, 1], [0, -12], [-28, 84]),
                        image("shop_title_bar", [0.96, 0.596, 0.247, 1])], [
            node("txt_title", [fill(), text("Boost [0]", 44, 4, WHITE)])]),
        node("icon", [rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, -172], [120, 120]),
                      image("icon_boost")]),
        node("txt_opt", [rect([0, 1], [1, 1], [0.5, 0.5], [0, -262], [-40, 50]),
                         text("", 32, 4, NAVY)]),
        node("btn_upgrade", [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 36], [330, 120]),
                             image("btn_upgrade", hits=True),
                             {"type": "Button", "target_graphic": OFFER + "/panel/btn_upgrade"}], [
            node("txt_up", [rect([0, 1], [1, 1], [0.5, 1], [0, -12], [0, 36]),
                            text("UPGRADE", 30, 4, NAVY)]),
            node("coin", [rect([0.5, 0], [0.5, 0], [0.5, 0.5], [-70, 44], [44, 44]),
                          image("icon_coin")]),
            node("txt_cost", [rect([0.5, 0], [0.5, 0], [0, 0.5], [-40, 44], [160, 48]),
                              text("0", 40, 3, ENABLED_GOLD)])]),
        node("btn_close", [rect([1, 1], [1, 1], [0.5, 0.5], [-6, 6], [84, 84]),
                           image("btn_close", hits=True),
                           {"type": "Button", "target_graphic": OFFER + "/panel/btn_close"}])])
    return node(OFFER, [fill(),
                        {"type": "ForceBoostUpgradeUI",
                         "force_upgrade_opt_": OFFER + "/panel/txt_opt",
                         "force_upgrade_cost_": OFFER + "/panel/btn_upgrade/txt_cost",
                         "force_upgrade_title_": OFFER + "/panel/header/txt_title",
                         "btn_upgrade_": OFFER + "/panel/btn_upgrade",
                         "btn_close_": OFFER + "/panel/btn_close"}],
                [node("dim", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [48, 48]),
                               image("overlay_dim", hits=True)]), panel], active=False)


def button_run_clip():
    # The buy button swells and settles after a purchase.
    return {"length": 0.3, "loop": False,
            "tracks": [{"path": "", "property": "local_scale", "interpolation": "linear",
                        "keys": [{"time": 0.0, "value": [1, 1, 1]},
                                 {"time": 0.1, "value": [1.15, 1.15, 1]},
                                 {"time": 0.3, "value": [1, 1, 1]}]}]}


def write_all(write):
    write("Anim/btn_upgrade_run", button_run_clip())
    write("Prefab/ui/upgrade_contents", upgrade_contents())
    write("Prefab/ui/force_boost_upgrade", force_boost_upgrade())
