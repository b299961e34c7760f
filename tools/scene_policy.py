#!/usr/bin/env python3
"""Adds the policy card to the game scene's lobby.

    python3 tools/scene_policy.py [--scene resources/Scene/in_game.json]

A compact navy card with the two agreement check boxes, between the top panel and the boat,
clear of the start button. It is not a dialog: no dim behind it, so the lobby stays usable
while it is up, and only its own rectangle takes touches. The card starts hidden; PolicyCardUI
shows it in the lobby until the player has agreed, and HLY_Policy stores the agreement. It
replaces what an earlier run added and leaves every other object as it stands, so it can run
again. Same input, same bytes out.
"""

import sys

from lib import scene_kit as d

ROOT = "Canvas/Lobby/Policy"
CARD = ROOT + "/card"
CARD_SIZE = (560, 214)  # no wider than any dialog, so an open one hides it whole
# Centre 135 units above the screen's middle: below the distance bar and the best-distance
# sign on the course, above the boat.
CARD_POS = (0, 135)
CLEAR = [1, 1, 1, 0]
INFO_TEXT = [0.72, 0.85, 1.0, 1]

T = d.Captions({"Tick both boxes to agree": "두 항목에 모두 동의해 주세요",
                "I agree to the Terms of Service": "서비스 이용약관에 동의합니다",
                "I agree to the Privacy Policy": "개인정보 처리방침에 동의합니다"})


def agree_row(name, y, words):
    # The whole row is the toggle, so a tap on the words ticks the box too.
    row = CARD + "/" + name
    return d.node(name, [d.rect((0.5, 1), (0, y), (520, 64)), d.image("", True, CLEAR),
                         {"type": "Toggle", "is_on": False, "graphic": row + "/box/check",
                          "target_graphic": row + "/box"}], [
        d.node("box", [d.rect((0, 0.5), (28, 0), (56, 56)), d.image("check_box")],
               [d.node("check", [d.rect(stretch=True), d.image("check_mark")])]),
        T.label("caption", name, words, 28, (298, 0), (460, 60), color=d.WHITE, align=d.MIDDLE_LEFT,
                anchor=(0, 0.5)),
    ])


def policy_card():
    card = d.node("card", [d.rect((0.5, 0.5), CARD_POS, CARD_SIZE),
                           d.image("panel_navy", True, [1, 1, 1, 0.94])], [
        T.label("txt_info", "policy_info", "Tick both boxes to agree", 26, (0, -32), (500, 40),
                color=INFO_TEXT, anchor=(0.5, 1)),
        agree_row("agree1", -92, "I agree to the Terms of Service"),
        agree_row("agree2", -160, "I agree to the Privacy Policy"),
    ], active=False)
    # The holder has no graphic: it spans the lobby without taking a touch.
    return d.node("Policy", [d.rect(stretch=True),
                             {"type": "HLY_Policy", "TG_agree1": CARD + "/agree1",
                              "TG_agree2": CARD + "/agree2"},
                             {"type": "PolicyCardUI", "card_": CARD}], [card])


def patch(scene):
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    # Under the developer panel, over the lobby's other widgets.
    d.replace_children(d.child(canvas, "Lobby"), ("Policy",), [policy_card()], before="Cheat")


def main(argv=None):
    return d.run("scene_policy", __doc__, patch, argv)


if __name__ == "__main__":
    sys.exit(main())
