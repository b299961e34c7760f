"""Turns the simulated players' histories into time series, milestones and checks.

Everything is read from the boiled-down event logs (run results, new bests with the level,
upgrades, rewarded videos, the exit line of each session) and the owned-skin list of the game
record; prices and rewards come from the tables the players played with.
"""
import json
import math
import os
import statistics

FPS = 50
KINDS = ["kSpeed", "kBoost", "kBounce", "kOfflineGold"]
LADDERS = {"kSpeed": "JSONlv_speed", "kBoost": "JSONlv_boost", "kBounce": "JSONlv_bounce",
           "kOfflineGold": "JSONlv_offline"}
EXIT_LEVELS = {"kSpeed": "speed_lv", "kBoost": "boost_lv", "kBounce": "bounce_lv",
               "kOfflineGold": "offline_lv"}


def load_tables(json_dir):
    t = {}
    for name in list(LADDERS.values()) + ["JSONlevel_object", "JSONboat_list"]:
        with open(os.path.join(json_dir, name + ".json"), encoding="utf-8") as f:
            t[name] = json.load(f)
    return t


class Timeline:
    """One player's progress as steps in play time (hours)."""

    def __init__(self, player, tables):
        self.player = player
        self.tables = tables
        self.series = {k: [] for k in ("best", "level", "skins", "upgrades", "gold",
                                       "earned", "runs")}
        self.level_at = {0: 0.0}  # level -> hours when first reached
        self.level_run = {0: 0}
        self.maxed_at = {}
        self.spent = {k: 0 for k in KINDS}
        self.videos = 0
        self.offline_payouts = 0
        self.skin_mismatches = 0
        self.level_mismatches = 0
        self.runs = 0
        self.final = {}
        self._read()

    def _add(self, name, t, v):
        self.series[name].append((t, v))

    def _read(self):
        lv = {k: 0 for k in KINDS}
        level = 0
        top = {k: len(self.tables[LADDERS[k]]) - 1 for k in KINDS}
        for s in ("best", "level", "skins", "upgrades", "gold", "earned", "runs"):
            self._add(s, 0.0, 0 if s != "skins" else 1)
        for session in self.player["sessions"]:
            for e in session["events"]:
                t = e["frame"] / FPS / 3600.0
                ev = e["event"]
                if ev == "Game_Result":
                    self.runs += 1
                    self._add("runs", t, self.runs)
                elif ev == "High_Score":
                    new_lv, best = e["params"]["Level_Dist"].split(":")
                    new_lv = int(new_lv)
                    self._add("best", t, float(best))
                    for reached in range(level + 1, new_lv + 1):
                        self.level_at[reached] = t
                        self.level_run[reached] = self.runs
                    if new_lv != level:
                        level = new_lv
                        self._add("level", t, level)
                        self._add("skins", t, self.skins_for_level(level))
                elif ev == "Game_Upgrade":
                    kind = e["params"]["Upgrade"]
                    self.spent[kind] += self.tables[LADDERS[kind]][lv[kind]]["gold_cost"]
                    lv[kind] += 1
                    if lv[kind] == top[kind]:
                        self.maxed_at[kind] = t
                    self._add("upgrades", t, sum(lv.values()))
                elif ev in ("Result_Ads_Complete", "Offline_Ads_Complete"):
                    self.videos += 1
                elif ev == "Offline_Rewards_Choice":
                    self.offline_payouts += 1
                elif ev == "exit":
                    self._exit(e, t, lv, level, session)

    def _exit(self, e, t, lv, level, session):
        self._add("gold", t, e["gold"])
        self._add("earned", t, e["gold"] + sum(self.spent.values()))
        self.level_mismatches += int(e["player_lv"] != level) + sum(
            int(e[EXIT_LEVELS[k]] != lv[k]) for k in KINDS)
        if session["skins"] is not None:
            self.skin_mismatches += int(len(session["skins"]) != self.skins_for_level(level))
        self.final = dict(e)
        self.final["hours"] = t

    def skins_for_level(self, level):
        rows = self.tables["JSONlevel_object"]
        return 1 + sum(1 for r in rows[:level] if r["reward_boat_id"] > 0)

    def skin_times(self):
        """Hours at which the player owned k skins, for k = 2, 3, ..."""
        out = {}
        rows = self.tables["JSONlevel_object"]
        owned = 1
        for lv in range(len(rows) - 1):
            if rows[lv]["reward_boat_id"] > 0:
                owned += 1
                if lv + 1 in self.level_at:
                    out[owned] = (self.level_at[lv + 1], self.level_run[lv + 1])
        return out

    def value_at(self, name, t):
        v = self.series[name][0][1]
        for ts, val in self.series[name]:
            if ts > t:
                break
            v = val
        return v


def median_or_none(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def group(timelines):
    out = {}
    for tl in timelines:
        out.setdefault((tl.player["bot"], tl.player["ads"]), []).append(tl)
    return dict(sorted(out.items(), key=lambda kv: (kv[0][0] != "perfect", kv[0][1])))


def label(key):
    bot, ads = key
    return "%s%s" % (bot, " + videos" if ads else "")


def milestone(tls, kind, k):
    """(median hours, median runs, players who got there, players) to a milestone."""
    hits = []
    for tl in tls:
        m = tl.skin_times().get(k) if kind == "skin" else (
            (tl.level_at[k], tl.level_run[k]) if k in tl.level_at else None)
        if m:
            hits.append(m)
    if not hits:
        return None, None, 0, len(tls)
    return (statistics.median(h for h, _ in hits), statistics.median(r for _, r in hits),
            len(hits), len(tls))


def progress_between(tl, t0, t1):
    """Whether the player rose a level, won a skin or bought an upgrade in [t0, t1) hours."""
    return any(tl.value_at(name, t1) > tl.value_at(name, t0) for name in ("level", "skins", "upgrades"))


def runs_per_skin(tl, hours):
    """Runs played per skin won within the first `hours` of play (None without a skin)."""
    skins = tl.value_at("skins", hours) - 1
    runs = tl.value_at("runs", hours)
    return runs / skins if skins > 0 else math.inf
