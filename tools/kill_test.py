#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random moments and checks the save files after
each kill: both records load with the game's own decoder (save_record_check), nothing was set
aside, and nothing went back past the state seen before that start. Writes its counts to
docs/reliability.md. Run through tools/kill_test.sh, which builds the programs first."""
import argparse
import datetime
import json
import os
import platform
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reliability_doc import replace_section  # noqa: E402

UPGRADES = ("speed_lv", "boost_lv", "bounce_lv", "offline_lv")


def check(checker, folder):
    p = subprocess.run([checker, folder], capture_output=True, text=True)
    state = json.loads(p.stdout) if p.stdout.strip() else {}
    return p.returncode, state, p.stderr.strip()


def went_back(before, after):
    """What fell below the earlier state; the game only raises these (gold falls only when
    an upgrade is bought, and that upgrade lands in the same record)."""
    reasons = []
    for key in UPGRADES + ("player_lv", "tutorial_play_cnt"):
        if after[key] < before[key]:
            reasons.append(f"{key} {before[key]} -> {after[key]}")
    if after["best_dist"] < before["best_dist"]:
        reasons.append(f"best_dist {before['best_dist']} -> {after['best_dist']}")
    bought = any(after[k] > before[k] for k in UPGRADES)
    if not bought and after["gold"] < before["gold"]:
        reasons.append(f"gold {before['gold']} -> {after['gold']} without an upgrade")
    if after["skins"][: len(before["skins"])] != before["skins"]:
        reasons.append(f"skins {before['skins']} -> {after['skins']}")
    return reasons


class Worker(threading.Thread):
    def __init__(self, args, index, kills, root):
        super().__init__()
        self.args, self.kills = args, kills
        self.rng = random.Random(args.seed * 1000 + index)
        self.folder = os.path.join(root, f"data-{index}")
        self.events = os.path.join(root, f"events-{index}.jsonl")
        self.counts = dict(kills=0, torn=0, set_aside=0, went_back=0, during_save=0,
                           saves=0, exited_early=0, changed=0)
        self.problems = []
        self.first = self.last = None

    def game(self, frames):
        return [self.args.game, "--headless", "--bot", "perfect", "--frames", str(frames),
                "--data-dir", self.folder, "--events", self.events]

    def run(self):
        os.makedirs(self.folder)
        env = dict(os.environ, LANG="en_US.UTF-8", LANGUAGE="")
        # A clean start first, so every kill starts from two complete records.
        subprocess.run(self.game(5), env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        rc, before, err = check(self.args.checker, self.folder)
        if rc != 0:
            self.problems.append(f"first start left no records: {err}")
            return
        self.first = before
        for _ in range(self.kills):
            self.one_kill(env, before)
            rc, after, err = check(self.args.checker, self.folder)
            self.counts["kills"] += 1
            # Temporaries not there before: this kill stopped a save between its steps.
            if set(after.get("temporaries", [])) - set(before.get("temporaries", [])):
                self.counts["during_save"] += 1
            if after.get("set_aside"):
                self.counts["set_aside"] += 1
                self.problems.append(f"set aside: {after['set_aside']}")
            if rc != 0:
                self.counts["torn"] += 1
                self.problems.append(f"record does not load: {err}")
                return
            reasons = went_back(before, after)
            if reasons:
                self.counts["went_back"] += 1
                self.problems.append("went back: " + ", ".join(reasons))
            if {k: v for k, v in after.items() if k != "temporaries"} != \
               {k: v for k, v in before.items() if k != "temporaries"}:
                self.counts["changed"] += 1
            before = after
        self.last = before

    def one_kill(self, env, before):
        p = subprocess.Popen(self.game(100_000_000), env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        time.sleep(self.rng.uniform(0.0, self.args.max_delay))
        if p.poll() is not None:
            self.counts["exited_early"] += 1
            self.problems.append(f"the game exited by itself with {p.returncode}")
        else:
            p.send_signal(signal.SIGKILL)
            p.wait()
        try:
            with open(self.events) as f:
                self.counts["saves"] += sum(1 for line in f if '"event":"save"' in line)
        except OSError:
            pass


def report(args, workers, seconds):
    total = {k: sum(w.counts[k] for w in workers) for k in workers[0].counts}
    first, last = workers[0].first or {}, workers[0].last or {}
    lines = [
        f"Measured by `tools/kill_test.sh {args.kills}` on "
        f"{datetime.date.today().isoformat()} on a {os.cpu_count()}-core {platform.machine()} machine ({platform.system()} "
        f"{platform.release()}), {args.parallel} data folders killed in parallel, each kill "
        f"at a uniformly random moment within {args.max_delay:.2f} s of the start, "
        f"{seconds:.0f} s in all.",
        "",
        "| | count |",
        "|---|---|",
        f"| kills (SIGKILL) | {total['kills']} |",
        f"| saves completed before the kills (`save` events) | {total['saves']} |",
        f"| kills that landed inside a save (its temporary file was left) | "
        f"{total['during_save']} |",
        f"| kills after which the records had moved on | {total['changed']} |",
        f"| **torn records (a record that does not load)** | **{total['torn']}** |",
        f"| **records that went back** | **{total['went_back']}** |",
        f"| **files set aside (`*.bad*`)** | **{total['set_aside']}** |",
        f"| games that ended by themselves before the kill | {total['exited_early']} |",
    ]
    if first and last:
        lines += ["", f"The first folder went from player level {first['player_lv']}, "
                  f"best {first['best_dist']} m, {first['gold']} gold to player level "
                  f"{last['player_lv']}, best {last['best_dist']:.1f} m, upgrades "
                  + "/".join(str(last[k]) for k in UPGRADES) +
                  f", {len(last['skins'])} skins across its kills."]
    problems = [p for w in workers for p in w.problems]
    if problems:
        lines += ["", "Problems seen:", ""] + [f"- {p}" for p in problems[:20]]
    return "\n".join(lines), total, problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kills", type=int, nargs="?", default=1000)
    parser.add_argument("--game", required=True)
    parser.add_argument("--checker", required=True)
    parser.add_argument("--parallel", type=int, default=4)
    parser.add_argument("--max-delay", type=float, default=1.0)
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--no-report", action="store_true")
    args = parser.parse_args()
    parallel = max(1, min(args.parallel, args.kills))
    args.parallel = parallel
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="skiffrun-kill-") as root:
        shares = [args.kills // parallel + (1 if i < args.kills % parallel else 0)
                  for i in range(parallel)]
        workers = [Worker(args, i, shares[i], root) for i in range(parallel)]
        for w in workers:
            w.start()
        for w in workers:
            w.join()
    text, total, problems = report(args, workers, time.monotonic() - started)
    print(text)
    if not args.no_report:
        replace_section("kill_test", text)
    bad = total["torn"] + total["went_back"] + total["set_aside"] + total["exited_early"]
    return 1 if bad or problems or total["kills"] < args.kills else 0


if __name__ == "__main__":
    sys.exit(main())
