#!/usr/bin/env python3
"""Writes the seven data tables in resources/Json/ from the balance rules in docs/balance.md.

Run from the repository root: python3 tools/gen_tables.py. The output is committed; edit the
rules here and regenerate rather than editing the JSON by hand.
"""
import argparse
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "Json")

SKIN_NAMES = [
    "Skiff", "Dinghy", "Punt", "Canoe", "Kayak", "Coracle", "Jolly", "Sloop", "Cutter",
    "Ketch", "Yawl", "Dory", "Gig", "Whaler", "Launch", "Tender", "Runabout", "Bowrider",
    "Trawler", "Hydrofoil", "Catamaran", "Trimaran", "Airboat", "Speedster", "Racer",
    "Corsair", "Interceptor", "Thunder", "Typhoon", "Comet", "Golden Skiff",
]
# Hull classes: (col_pos_y, col_pos_z, col_radius, col_height, height_offset), metres.
HULLS = {
    "small": (0.45, 0.0, 0.45, 2.0, 0.00),
    "medium": (0.50, 0.1, 0.55, 2.6, 0.05),
    "large": (0.60, 0.2, 0.70, 3.2, 0.10),
}

LEVEL_ROWS = 50
LADDER_ROWS = 40

# Levels: thresholds (m) at anchor levels, geometric in between. Up to level 6 they are an ok
# player's runs on a few upgrades (62 m on a new boat); from level 9 on they follow the perfect
# player's measured best distances at the play time meant for each level (about 15 levels in
# the first hour, the last skin after 3 hours, the top level after 5), steep before each gear
# step and shallow after it. Then levels per gear step and the gold bonus per level (%).
THRESHOLD_ANCHORS = [(0, 50), (3, 200), (6, 450), (9, 1500), (15, 3400), (19, 4200), (29, 8000),
                     (39, 12000), (49, 15500)]
GEAR_EVERY = 10
CURRENCY_PER_LEVEL = 1.5
# Upgrade prices: the first level's price (gold) and the growth per level.
PRICE_GROWTH = 1.25
SPEED_PRICE, BOOST_PRICE, BOUNCE_PRICE, OFFLINE_PRICE = 150, 180, 225, 300


def r2(x):
    return round(x, 2)


def cost(base, growth, lv):
    # Rounded to tens so that prices read cleanly in the shop.
    return int(round(base * growth ** lv / 10.0)) * 10


def road_list():
    return [{"Index": i, "prefab": "Prefab/road/road_%02d" % (i + 1)} for i in range(6)]


def boat_list():
    rows = []
    for i, name in enumerate(SKIN_NAMES):
        skin_id = i + 1
        hull = HULLS["small"] if i < 10 else HULLS["medium"] if i < 22 else HULLS["large"]
        rows.append({
            "index": i, "id": skin_id, "name": name,
            "col_pos_y": hull[0], "col_pos_z": hull[1],
            "col_radius": hull[2], "col_height": hull[3], "height_offset": hull[4],
            "prefab": "Prefab/boat/skin_%02d" % skin_id,
            "icon": "icon_boat_%02d" % skin_id,
            "unlock_icon": "icon_boat_%02d_lock" % skin_id,
        })
    return rows


def level_reward(lv):
    # One skin on leaving each level, in boat-list order, until all are out: the skin window
    # captions the tile at list position i with "LEVEL i+1" and gives each new skin the first
    # locked tile, so a level without a skin would shift every later caption.
    skin = lv + 2
    return skin if skin <= len(SKIN_NAMES) else 0


def max_gear(lv):
    # One more gear step every few levels: each step lengthens a run by about a third.
    return min(3 + lv // GEAR_EVERY, 10)


def level_distance(lv):
    # Geometric between anchors: each level a steady step up in run length within a stage.
    for (l0, d0), (l1, d1) in zip(THRESHOLD_ANCHORS, THRESHOLD_ANCHORS[1:]):
        if l0 <= lv <= l1:
            metres = d0 * (d1 / d0) ** ((lv - l0) / (l1 - l0))
            return float(int(round(metres / 10.0)) * 10)
    raise ValueError("level %d has no threshold anchor" % lv)


def level_object():
    rows = []
    for lv in range(LEVEL_ROWS):
        currency = CURRENCY_PER_LEVEL * lv
        rows.append({
            "index": lv, "level": lv,
            "distance": level_distance(lv),
            "currency": currency, "off_gold_ratio": 0.0,
            "reward_boat_id": level_reward(lv),
            "lv_desc": "Gold bonus +%g%%" % currency,
            "max_gear": max_gear(lv),
        })
    return rows


def ladder(value_columns, describe, base_cost, growth):
    # Each row tells what the next level gives, before and after ("Boost lasts 1 s \u2192 1.05 s");
    # the top row only what it has.
    rows = []
    for lv in range(LADDER_ROWS):
        row = {"index": lv, "lv": lv, "gold_cost": cost(base_cost, growth, lv)}
        for name, fn in value_columns:
            row[name] = r2(fn(lv))
        rows.append(row)
    for lv, row in enumerate(rows):
        after = rows[lv + 1] if lv + 1 < len(rows) else None
        row["description"] = describe(row, after) if after else describe(row, row) + " (top level)"
    return rows


def step(fmt, before, after, column):
    # One value as it is and as the next level makes it.
    if before is after:
        return fmt % before[column]
    return (fmt % before[column]) + " \u2192 " + (fmt % after[column])


def lv_speed():
    return ladder([("add_accel", lambda lv: 4.0 + 0.25 * lv),
                   ("rotate_speed_range", lambda lv: 30.0 + 0.5 * lv)],
                  lambda r, n: "Acceleration %s m/s\u00b2" % step("%g", r, n, "add_accel"),
                  SPEED_PRICE, PRICE_GROWTH)


def lv_boost():
    return ladder([("boost_time", lambda lv: 1.0 + 0.05 * lv)],
                  lambda r, n: "Boost lasts %s" % step("%g s", r, n, "boost_time"),
                  BOOST_PRICE, PRICE_GROWTH)


def lv_bounce():
    return ladder([("bounce_value", lambda lv: 50.0 + 5.0 * lv),
                   ("landing_speed", lambda lv: 5.0 + 0.5 * lv)],
                  lambda r, n: "Jump lift %s, landing push %s" % (step("%g", r, n, "bounce_value"),
                                                                  step("%g", r, n, "landing_speed")),
                  BOUNCE_PRICE, PRICE_GROWTH)


def lv_offline():
    return ladder([("offline_gold", lambda lv: 100.0 + 50.0 * lv)],
                  lambda r, n: "Up to %s gold per hour away" % step("%g", r, n, "offline_gold"),
                  OFFLINE_PRICE, PRICE_GROWTH)


TABLES = {
    "JSONroad_list": road_list, "JSONboat_list": boat_list, "JSONlevel_object": level_object,
    "JSONlv_boost": lv_boost, "JSONlv_bounce": lv_bounce, "JSONlv_speed": lv_speed,
    "JSONlv_offline": lv_offline,
}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT, help="default: resources/Json")
    out = parser.parse_args(argv).out
    os.makedirs(out, exist_ok=True)
    for name, build in TABLES.items():
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump(build(), f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
