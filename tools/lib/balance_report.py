#!/usr/bin/env python3
"""Plays the simulated players, plots their progress and writes the report part of
docs/balance.md (everything from the report marker on; the intent above it is kept)."""
import argparse
import json
import math
import os
import platform
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import balance_analysis as ba  # noqa: E402
import balance_sim  # noqa: E402

import matplotlib  # noqa: E402

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
MARKER = "<!-- Everything below is written by tools/balance_report.sh. -->"
COLOURS = {("perfect", 0): "tab:blue", ("perfect", 1): "tab:cyan",
           ("ok", 0): "tab:red", ("ok", 1): "tab:orange",
           ("casual", 0): "tab:green", ("casual", 1): "tab:olive"}

# The intent, in numbers; the report checks each one.
INTENT = {
    "first_skin_runs": 3,            # perfect: the first new skin within this many runs
    "first_hour_runs_per_skin": (2.0, 6.0),  # perfect: runs per new skin in the first hour
    "first_hour_skins": (8, 16),     # perfect: skins owned after one hour of play
    "all_skins_hours": (3.0, None),  # perfect: the last skin not before 3 h
    "top_level_hours": (5.0, None),  # perfect: the top level not before 5 h, but reached
    "all_upgrades_hours": (5.0, None),  # perfect: every ladder maxed not before 5 h, but done
    # ok (taps at once, never steers) is a floor, not a target: the level rule reads one run's
    # distance, so its pace cannot be set apart from the perfect player's.
    "ok_first_skin_runs": 1,         # ok: its first new skin in its first run
    # casual (plays as a person: timing errors, reaction delay, noisy drags) is the target.
    "casual_early_minutes": 20,
    "casual_early_runs_per_skin": (1.0, 3.0),  # a new skin every 1 to 3 runs early on
    "casual_steady_hours": 6,        # no hour of the first six without a new level, skin or upgrade
    "still_improving_hours": 4.0,    # perfect: a new best still comes in the 4th hour and later
    # Rewarded videos double a run's pay for a video of ad_seconds (5 s against a run of about
    # a minute): at least 1.6 times the gold per hour of play (more than 2 comes from gold
    # buying distance, which pays more), progress sooner but at most 1.5 times sooner (time
    # without videos / time with them) at any milestone; the floors above hold too.
    "videos_gold": (1.6, None),
    "videos_speedup": (1.0, 1.5),
}


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "skiffrun"))
    p.add_argument("--hours", type=float, default=8.0, help="play time of each player")
    p.add_argument("--seeds", type=int, default=6, help="players per configuration")
    p.add_argument("--jobs", type=int, default=8, help="game processes at once (at most 8)")
    p.add_argument("--work", default=os.path.join(ROOT, "build", "balance"))
    p.add_argument("--resources", default="", help="another resources folder to play with")
    p.add_argument("--reuse", action="store_true", help="report on the last simulation")
    p.add_argument("--doc", default=os.path.join(ROOT, "docs", "balance.md"))
    p.add_argument("--plots", default=os.path.join(ROOT, "docs", "balance"))
    p.add_argument("--ads", default="0,1", help="bot_ads values to play with")
    p.add_argument("--min-minutes", type=float, default=4.0, help="shortest session")
    p.add_argument("--max-minutes", type=float, default=16.0, help="longest session")
    return p.parse_args(argv)


def configs(args):
    out = []
    for bot in ("perfect", "ok", "casual"):
        for ads in [int(a) for a in args.ads.split(",")]:
            for seed in range(1, args.seeds + 1):
                work = os.path.join(args.work, "%s_ads%d_seed%d" % (bot, ads, seed))
                if os.path.isdir(work):
                    for name in os.listdir(os.path.join(work, "data")) if os.path.isdir(
                            os.path.join(work, "data")) else []:
                        os.remove(os.path.join(work, "data", name))
                out.append({"bot": bot, "ads": ads, "seed": seed, "hours": args.hours,
                            "work": work, "binary": args.binary,
                            "min_frames": int(args.min_minutes * 60 * ba.FPS),
                            "max_frames": int(args.max_minutes * 60 * ba.FPS),
                            "min_away": 10 * 60, "max_away": 8 * 3600,
                            "resources": args.resources})
    return out


def simulate(args):
    results_file = os.path.join(args.work, "players.json")
    if args.reuse:
        with open(results_file, encoding="utf-8") as f:
            return json.load(f)
    os.makedirs(args.work, exist_ok=True)
    start = time.time()
    players = balance_sim.run_all(configs(args), min(args.jobs, 8))
    meta = {"wall_seconds": time.time() - start, "jobs": min(args.jobs, 8),
            "machine": "%s, %d cores" % (platform.processor() or platform.machine(),
                                         os.cpu_count())}
    data = {"meta": meta, "args": vars(args), "players": players}
    with open(results_file, "w", encoding="utf-8") as f:
        json.dump(data, f)
    return data


# ---- plots ----

def grid(hours, step_minutes=5):
    n = int(hours * 60 / step_minutes)
    return [i * step_minutes / 60.0 for i in range(n + 1)]


def plot_series(groups, name, ylabel, title, path, hours, log=False):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    ts = grid(hours)
    for key, tls in groups.items():
        rows = [[tl.value_at(name, t) for tl in tls] for t in ts]
        ax.plot(ts, [statistics.median(r) for r in rows], color=COLOURS[key],
                label=ba.label(key))
        ax.fill_between(ts, [min(r) for r in rows], [max(r) for r in rows],
                        color=COLOURS[key], alpha=0.15, linewidth=0)
    finish(ax, fig, "hours of play", ylabel, title, path, log)


def plot_milestones(groups, kind, ks, path, title):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for key, tls in groups.items():
        xs, ys = [], []
        for k in ks:
            h = ba.milestone(tls, kind, k)[0]
            if h is not None:
                xs.append(k)
                ys.append(h)
        ax.plot(xs, ys, marker=".", color=COLOURS[key], label=ba.label(key))
    finish(ax, fig, "skins owned" if kind == "skin" else "player level (table row)",
           "hours of play (median)", title, path, False)


def plot_gold_use(groups, path):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    names = [ba.label(k) for k in groups]
    bottom = [0.0] * len(groups)
    parts = [("speed", "kSpeed"), ("boost", "kBoost"), ("bounce", "kBounce"),
             ("offline", "kOfflineGold"), ("left over", None)]
    for title, kind in parts:
        vals = []
        for tls in groups.values():
            if kind:
                vals.append(statistics.median(tl.spent[kind] for tl in tls) / 1e3)
            else:
                vals.append(statistics.median(tl.final.get("gold", 0) for tl in tls) / 1e3)
        ax.bar(names, vals, bottom=bottom, label=title)
        bottom = [b + v for b, v in zip(bottom, vals)]
    finish(ax, fig, "", "thousand gold (median player)", "Where the gold goes", path, False)


def finish(ax, fig, xlabel, ylabel, title, path, log):
    if log:
        ax.set_yscale("log")
    ax.set_xlabel(xlabel)
    ax.set_ylabel(ylabel)
    ax.set_title(title)
    ax.grid(alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=80)
    plt.close(fig)


def make_plots(groups, hours, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    plots = [
        ("best", "best distance (m)", "Best distance", "distance.png", False),
        ("earned", "gold (earned in all)", "Gold earned", "gold.png", True),
        ("gold", "gold held at a session's end", "Gold held", "gold_held.png", False),
        ("upgrades", "upgrade levels bought (4 ladders)", "Upgrade levels", "upgrades.png",
         False),
        ("level", "player level (table row)", "Player level", "level.png", False),
        ("skins", "skins owned", "Skins owned", "skins.png", False),
    ]
    for name, ylabel, title, file, log in plots:
        plot_series(groups, name, ylabel, title, os.path.join(out_dir, file), hours, log)
    any_tls = next(iter(groups.values()))
    levels = range(1, len(any_tls[0].tables["JSONlevel_object"]))
    skins = range(2, len(any_tls[0].tables["JSONboat_list"]) + 1)
    plot_milestones(groups, "level", levels, os.path.join(out_dir, "time_to_level.png"),
                    "Time to each level")
    plot_milestones(groups, "skin", skins, os.path.join(out_dir, "time_to_skin.png"),
                    "Time to each skin")
    plot_gold_use(groups, os.path.join(out_dir, "gold_use.png"))
    return [p[3] for p in plots] + ["time_to_level.png", "time_to_skin.png", "gold_use.png"]


# ---- text ----

def fmt_h(h):
    if h is None:
        return "not reached"
    return "%.0f min" % (h * 60) if h < 1 else "%.1f h" % h


def fmt_n(v):
    if v is None:
        return "-"
    if isinstance(v, float) and math.isinf(v):
        return "none won"
    if abs(v) >= 1e6:
        return "%.2f M" % (v / 1e6)
    if abs(v) >= 1e4:
        return "%.0f k" % (v / 1e3)
    return "%.0f" % v if isinstance(v, (int, float)) and float(v).is_integer() else "%.1f" % v


def snapshot_table(groups, hours):
    marks = [h for h in (1 / 3, 1, 2, 4, 6, 8, 12, 16, 24) if h <= hours + 1e-9]
    lines = ["| player | play time | runs | best (m) | level | skins | upgrade levels | "
             "gold held |", "|---|---|---|---|---|---|---|---|"]
    for key, tls in groups.items():
        for h in marks:
            med = {n: statistics.median(tl.value_at(n, h) for tl in tls)
                   for n in ("runs", "best", "level", "skins", "upgrades", "gold")}
            lines.append("| %s | %s | %s | %s | %s | %s | %s / 156 | %s |" % (
                ba.label(key), fmt_h(h), fmt_n(med["runs"]), fmt_n(med["best"]),
                fmt_n(med["level"]), fmt_n(med["skins"]), fmt_n(med["upgrades"]),
                fmt_n(med["gold"])))
    return lines


def milestone_table(groups, tables):
    n_skins = len(tables["JSONboat_list"])
    n_levels = len(tables["JSONlevel_object"])
    rows = [("skin", 2), ("skin", 5), ("skin", 10), ("skin", 20), ("skin", n_skins),
            ("level", 35), ("level", n_levels - 1)]
    head = "| milestone | " + " | ".join(ba.label(k) for k in groups) + " |"
    lines = [head, "|---" * (len(groups) + 1) + "|"]
    for kind, k in rows:
        cells = []
        for tls in groups.values():
            h, r, got, of = ba.milestone(tls, kind, k)
            cells.append("%s, run %s (%d/%d)" % (fmt_h(h), fmt_n(r), got, of) if h is not None
                         else "not reached (0/%d)" % of)
        name = "%d skins owned" % k if kind == "skin" else "level %d (row)" % k
        lines.append("| %s | %s |" % (name, " | ".join(cells)))
    cells = []
    for tls in groups.values():
        done = [max(tl.maxed_at.values()) for tl in tls if len(tl.maxed_at) == 4]
        cells.append("%s (%d/%d)" % (fmt_h(statistics.median(done)) if done else "not reached",
                                     len(done), len(tls)))
    lines.append("| every upgrade at its top | %s |" % " | ".join(cells))
    return lines


def checks(groups, tables, hours, ads=0):
    """(intent, measured, ok) rows for the perfect and the ok player, without rewarded videos
    (ads=0) or with them (ads=1); names carry " + videos" for the latter."""
    perfect = groups.get(("perfect", ads), [])
    ok = groups.get(("ok", ads), [])
    if not perfect or not ok:
        return []
    n_skins = len(tables["JSONboat_list"])
    top_level = len(tables["JSONlevel_object"]) - 1
    out = []
    pl, ol = ba.label(("perfect", ads)), ba.label(("ok", ads))

    first = ba.milestone(perfect, "skin", 2)
    out.append((pl + ": first new skin within %d runs" % INTENT["first_skin_runs"],
                "run %s" % fmt_n(first[1]),
                first[1] is not None and first[1] <= INTENT["first_skin_runs"]))
    lo, hi = INTENT["first_hour_runs_per_skin"]
    rps = statistics.median(ba.runs_per_skin(tl, 1.0) for tl in perfect)
    out.append((pl + ": a new skin every %g to %g runs in the first hour" % (lo, hi),
                "every %s runs" % fmt_n(rps), lo <= rps <= hi))
    lo, hi = INTENT["first_hour_skins"]
    s1 = statistics.median(tl.value_at("skins", 1.0) for tl in perfect)
    out.append((pl + ": %d to %d skins owned after 1 h" % (lo, hi), fmt_n(s1),
                lo <= s1 <= hi))
    for what, key, k in (("the last skin", "all_skins_hours", n_skins),
                         ("the top level", "top_level_hours", top_level)):
        h, _, got, of = ba.milestone(perfect, "skin" if key == "all_skins_hours" else "level", k)
        lo = INTENT[key][0]
        out.append((pl + ": %s after %g h or later, but reached" % (what, lo),
                    "%s (%d/%d players)" % (fmt_h(h), got, of), h is not None and h >= lo))
    done = [max(tl.maxed_at.values()) for tl in perfect if len(tl.maxed_at) == 4]
    lo = INTENT["all_upgrades_hours"][0]
    dh = statistics.median(done) if done else None
    out.append((pl + ": every upgrade at its top after %g h or later, but reached" % lo,
                "%s (%d/%d players)" % (fmt_h(dh), len(done), len(perfect)),
                dh is not None and dh >= lo))
    late = INTENT["still_improving_hours"]
    improving = sum(1 for tl in perfect if any(t >= late for t, _ in tl.series["best"]))
    out.append((pl + ": new bests still come after %g h" % late,
                "%d/%d players" % (improving, len(perfect)), improving == len(perfect)))
    first_ok = ba.milestone(ok, "skin", 2)
    out.append((ol + ": first new skin within %d run (a floor)" % INTENT["ok_first_skin_runs"],
                "run %s" % fmt_n(first_ok[1]),
                first_ok[1] is not None and first_ok[1] <= INTENT["ok_first_skin_runs"]))
    casual = groups.get(("casual", ads), [])
    if casual:
        cl = ba.label(("casual", ads))
        early = INTENT["casual_early_minutes"] / 60.0
        lo, hi = INTENT["casual_early_runs_per_skin"]
        crps = statistics.median(ba.runs_per_skin(tl, early) for tl in casual)
        out.append((cl + ": a new skin every %g to %g runs in the first %d minutes"
                    % (lo, hi, INTENT["casual_early_minutes"]), "every %s runs" % fmt_n(crps),
                    lo <= crps <= hi))
        steady = INTENT["casual_steady_hours"]
        idle = [sum(1 for h in range(steady) if not ba.progress_between(tl, h, h + 1))
                for tl in casual]
        out.append((cl + ": no hour of the first %d without a new level, skin or upgrade" % steady,
                    "idle hours per player: %s" % ", ".join(str(n) for n in idle),
                    all(n == 0 for n in idle)))
    return out


def all_checks(groups, tables, hours):
    return (checks(groups, tables, hours, 0) + checks(groups, tables, hours, 1)
            + video_effect(groups, tables)[1])


def gold_per_hour(tl):
    h = tl.final.get("hours") or 0
    return tl.series["earned"][-1][1] / h if h else 0.0


def video_effect(groups, tables):
    """Rows comparing each player with and without rewarded videos, and the intent rows."""
    n_skins = len(tables["JSONboat_list"])
    top_level = len(tables["JSONlevel_object"]) - 1
    lines = ["| player | measure | without videos | with videos | factor |",
             "|---|---|---|---|---|"]
    intent = []
    for bot in ("perfect", "ok"):
        a, b = groups.get((bot, 0)), groups.get((bot, 1))
        if not a or not b:
            continue
        ga = statistics.median(gold_per_hour(tl) for tl in a)
        gb = statistics.median(gold_per_hour(tl) for tl in b)
        va = statistics.median(tl.videos / max(tl.runs, 1) for tl in b)
        lines.append("| %s | rewarded videos per run | - | %.2f | |" % (bot, va))
        ra = statistics.median(tl.runs for tl in a)
        rb = statistics.median(tl.runs for tl in b)
        lines.append("| %s | runs in all | %s | %s | %.2fx |" % (bot, fmt_n(ra), fmt_n(rb),
                                                                 rb / ra))
        lines.append("| %s | gold earned per hour, whole play | %s | %s | %.2fx |" % (
            bot, fmt_n(ga), fmt_n(gb), gb / ga if ga else 0))
        for h in (1 / 3, 1, 4):
            ea = statistics.median(tl.value_at("earned", h) for tl in a)
            eb = statistics.median(tl.value_at("earned", h) for tl in b)
            lines.append("| %s | gold earned after %s | %s | %s | %s |" % (
                bot, fmt_h(h), fmt_n(ea), fmt_n(eb), "%.2fx" % (eb / ea) if ea else "-"))
        glo = INTENT["videos_gold"][0]
        intent.append(("%s + videos: at least %g times the gold per hour of play" % (bot, glo),
                       "%.2fx" % (gb / ga if ga else 0), ga > 0 and glo <= gb / ga))
        for h in (1, 2, 4):
            ua = statistics.median(tl.value_at("upgrades", h) for tl in a)
            ub = statistics.median(tl.value_at("upgrades", h) for tl in b)
            lines.append("| %s | upgrade levels after %g h | %s | %s | %+d |" % (
                bot, h, fmt_n(ua), fmt_n(ub), ub - ua))
        factors = []
        marks = [("skin", k) for k in (5, 10, 20, n_skins)] + [("level", top_level)]
        for kind, k in marks:
            ta, tb = ba.milestone(a, kind, k)[0], ba.milestone(b, kind, k)[0]
            name = "%d skins" % k if kind == "skin" else "level %d (row)" % k
            if ta and tb:
                factors.append((name, ta / tb))
            lines.append("| %s | time to %s | %s | %s | %s |" % (
                bot, name, fmt_h(ta), fmt_h(tb), "%.2fx" % (ta / tb) if ta and tb else "-"))
        da = [max(tl.maxed_at.values()) for tl in a if len(tl.maxed_at) == 4]
        db = [max(tl.maxed_at.values()) for tl in b if len(tl.maxed_at) == 4]
        ta = statistics.median(da) if len(da) == len(a) else None
        tb = statistics.median(db) if len(db) == len(b) else None
        if ta and tb:
            factors.append(("every upgrade at its top", ta / tb))
        lines.append("| %s | time to every upgrade at its top | %s | %s | %s |" % (
            bot, fmt_h(ta), fmt_h(tb), "%.2fx" % (ta / tb) if ta and tb else "-"))
        slo, shi = INTENT["videos_speedup"]
        if factors:
            top = max(factors, key=lambda f: f[1])
            intent.append(("%s + videos: milestones at most %g times sooner" % (bot, shi),
                           "at most %.2fx (%s)" % (top[1], top[0]), top[1] <= shi))
    return lines, intent


def videos_line(groups):
    parts = []
    for key, tls in groups.items():
        if key[1]:
            v = sum(tl.videos for tl in tls)
            parts.append("%s: %d rewarded videos watched in all (%s)" % (
                ba.label(key), v, "bot_ads was active" if v else
                "bot_ads had no effect: this build's player does not take videos"))
    return "; ".join(parts)


def write_doc(args, data, groups, plots, tables):
    with open(args.doc, encoding="utf-8") as f:
        text = f.read()
    head = text.split(MARKER)[0].rstrip() + "\n\n"
    meta = data["meta"]
    a = data["args"]
    sessions = sum(len(p["sessions"]) for p in data["players"])
    runs = sum(tl.runs for tls in groups.values() for tl in tls)
    mism = sum(tl.level_mismatches + tl.skin_mismatches for tls in groups.values() for tl in tls)
    rel = os.path.relpath(args.plots, os.path.dirname(args.doc))
    out = [MARKER, "", "## Simulated play", "",
           "`tools/balance_report.sh` played %d players (%s; %d seeds each) for %g hours of play "
           "each: %d sessions of %g to %g minutes chained on each player's data folder, with an "
           "absence of 10 minutes to 8 hours between sessions (the exit time is moved back, so "
           "offline gold is paid as for a player who comes back), %d runs in all. It took %.0f s "
           "with %d game processes at once on %s." % (
               len(data["players"]), ", ".join(ba.label(k) for k in groups), a["seeds"],
               a["hours"], sessions, a["min_minutes"], a["max_minutes"], runs,
               meta["wall_seconds"], meta["jobs"], meta["machine"]),
           "", "Rewarded videos: " + videos_line(groups) + ".", "",
           "Levels, skins and upgrade levels counted from the event logs matched each session's "
           "exit line and the game record's skin list %s." % (
               "every time" if mism == 0 else "except %d times" % mism),
           "", "Medians over the seeds; the shaded bands span the lowest and highest player.", ""]
    out += ["## Against the intent", "", "| intent | measured | |", "|---|---|---|"]
    effect, effect_intent = video_effect(groups, tables)
    out += ["| %s | %s | %s |" % (i, m, "met" if ok else "**missed**")
            for i, m, ok in all_checks(groups, tables, a["hours"])]
    out += ["", "## What rewarded videos change", "",
            "Each player with videos against the same player without them (medians; factor: "
            "time without videos divided by time with them, so above 1 is sooner).", ""]
    out += effect
    out += ["", "## Milestones (median time, median run number, players who got there)", ""]
    out += milestone_table(groups, tables)
    out += ["", "## Progress over play time (medians)", ""]
    out += snapshot_table(groups, a["hours"])
    out += ["", "## Plots", ""]
    out += ["![%s](%s/%s)" % (p[:-4], rel, p) for p in plots]
    with open(args.doc, "w", encoding="utf-8") as f:
        f.write(head + "\n".join(out) + "\n")


def main(argv=None):
    args = parse_args(argv)
    data = simulate(args)
    json_dir = os.path.join(args.resources or os.path.join(ROOT, "resources"), "Json")
    tables = ba.load_tables(json_dir)
    timelines = [ba.Timeline(p, tables) for p in data["players"]]
    groups = ba.group(timelines)
    plots = make_plots(groups, data["args"]["hours"], args.plots)
    write_doc(args, data, groups, plots, tables)
    for i, m, ok in all_checks(groups, tables, data["args"]["hours"]):
        print("%-8s %s: %s" % ("met" if ok else "MISSED", i, m))


if __name__ == "__main__":
    main()
