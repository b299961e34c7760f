#!/usr/bin/env python3
"""Plays simulated players headless and keeps what their event logs and save files say.

A player is a built-in bot (perfect or ok), with or without rewarded videos, on its own data
folder: sessions of a few minutes of play are chained on that folder, with an absence between
them (the exit time in the preferences is moved back), until the play time is reached. Each
session's event log is boiled down to the lines the report needs and deleted.
"""
import json
import os
import random
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from datetime import datetime, timedelta

FPS = 50
KEPT_EVENTS = {"Game_Start", "Game_Result", "High_Score", "Game_Upgrade", "Result_Ads_Complete",
               "Offline_Ads_Complete", "Offline_Rewards_Choice", "exit"}
SKIN_LIST = re.compile(rb"Skin\|(\d+)((?:\|\d+)*)")
EXIT_TIME_FORMAT = "%Y-%m-%d %H:%M:%S"


def owned_skins(data_dir):
    """Skin ids the game record holds, or None when it cannot be read."""
    try:
        with open(os.path.join(data_dir, "game_0.bytes"), "rb") as f:
            m = SKIN_LIST.search(f.read())
    except OSError:
        return None
    if not m:
        return None
    return [int(x) for x in m.group(2).split(b"|")[1:]]


def move_exit_time_back(data_dir, seconds):
    """A player who was away: the game pays offline gold for the time since "exit_time"."""
    path = os.path.join(data_dir, "prefs.json")
    try:
        with open(path, encoding="utf-8") as f:
            prefs = json.load(f)
    except (OSError, ValueError):
        return False
    if not isinstance(prefs, dict) or not isinstance(prefs.get("exit_time"), str):
        return False
    left = datetime.strptime(prefs["exit_time"], EXIT_TIME_FORMAT) - timedelta(seconds=seconds)
    prefs["exit_time"] = left.strftime(EXIT_TIME_FORMAT)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        json.dump(prefs, f, indent=2)
    os.replace(path + ".tmp", path)
    return True


def boil_down(events_file, offset):
    """The lines the report reads, with the frame made absolute over the player's sessions."""
    kept = []
    with open(events_file, encoding="utf-8") as f:
        for line in f:
            if '"event"' not in line:
                continue
            e = json.loads(line)
            if e["event"] == "state" or e["event"] in KEPT_EVENTS:
                e["frame"] += offset
                kept.append(e)
    return kept


def play_player(cfg):
    """Chains sessions on one data folder; returns the player's boiled-down history."""
    rng = random.Random("%s/%d/%d" % (cfg["bot"], cfg["ads"], cfg["seed"]))
    data_dir = os.path.join(cfg["work"], "data")
    os.makedirs(data_dir, exist_ok=True)
    total = int(cfg["hours"] * 3600 * FPS)
    offset, session, history, absences = 0, 0, [], 0
    env = dict(os.environ)
    if cfg.get("resources"):
        env["SKIFFRUN_RESOURCES"] = cfg["resources"]
    while offset < total:
        frames = min(rng.randint(cfg["min_frames"], cfg["max_frames"]), total - offset)
        frames = max(frames, 1)
        events = os.path.join(cfg["work"], "events_%03d.jsonl" % session)
        cmd = [cfg["binary"], "--headless", "--bot", cfg["bot"], "--frames", str(frames),
               "--seed", str(cfg["seed"] * 1000 + session), "--data-dir", data_dir,
               "--events", events, "--set", "bot_ads=%d" % cfg["ads"]]
        done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True)
        if done.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(cmd), done.returncode,
                                                       done.stderr[-2000:]))
        lines = boil_down(events, offset)
        os.remove(events)
        history.append({"session": session, "start": offset, "frames": frames,
                        "events": lines, "skins": owned_skins(data_dir)})
        offset += frames
        session += 1
        away = rng.randint(cfg["min_away"], cfg["max_away"])
        if offset < total and move_exit_time_back(data_dir, away):
            absences += 1
    return {"bot": cfg["bot"], "ads": cfg["ads"], "seed": cfg["seed"], "frames": offset,
            "absences": absences, "sessions": history}


def run_all(configs, jobs, progress=sys.stderr):
    results = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for r in pool.map(play_player, configs):
            results.append(r)
            print("  %s ads=%d seed=%d: %d sessions" % (r["bot"], r["ads"], r["seed"],
                                                       len(r["sessions"])), file=progress)
    return results
