#!/usr/bin/env python3
"""Plays a scripted session step by step and shoots it in a window, each step placed by the
session's own event log rather than by a fixed frame.

A plan is a JSON object:
  {"args": [...],            the game's options (seed, settings); not --frames, --input, --events
   "probe": "headless",      how steps are found: "headless" (quick) or "window" (when the
                             session depends on real time, as network answers do)
   "data_from": "DIR",       optional: each pass starts from a copy of this data folder
   "window": "720x1280",     optional: the window size
   "steps": [...],
   "ui": [{"path": P, "text": T}, ...]}   optional: labels the window run must show at its end
A step waits for an event, then acts or shoots some frames later:
  {"wait": {"event": "state", "state": "kReady"},   the first event after the previous step
                                                    with these fields (no wait: the previous
                                                    step's frame is the anchor)
   "then": 20,                                      frames after it
   "within": 1500,                                  frames to look for it (default 1500)
   "do": {"click": "Canvas/Lobby/btn_start"},       an input line without its frame, or
   "shot": "lobby.png",                             a screenshot into the output folder
   "until": {"event": "ad", "what": "closed"}}      a shot is refused if this event came first
Each step is found by a probe pass played with the steps before it; the window run then plays
them all, shoots, and must reproduce every waited event on the frame the probe found it. A
missed click, tap or drag fails the game's run (exit 1) and so the plan.
  shot_steps.py --binary B --display D --work DIR --out DIR PLAN.json
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

FRAME_TIME = {"seconds": 0.02}  # fixed frames: the window plays what the probe played
DEFAULT_WITHIN = 1500  # frames


class PlanError(Exception):
    pass


class Session:
    def __init__(self, opts, plan):
        self.opts = opts
        self.plan = plan
        self.passes = 0

    def run(self, actions, frames, window, shots=()):
        """One pass; returns its events."""
        self.passes += 1
        name = "pass%d" % self.passes
        work = os.path.join(self.opts.work, name)
        os.makedirs(work)
        data = os.path.join(work, "data")
        if self.plan.get("data_from"):
            shutil.copytree(self.plan["data_from"], data)
        track = os.path.join(work, "track.jsonl")
        with open(track, "w", encoding="utf-8") as f:
            f.write(json.dumps(dict(frame=0, **FRAME_TIME)) + "\n")
            for frame, line in actions:
                f.write(json.dumps(dict(frame=frame, **line)) + "\n")
        events = os.path.join(work, "events.jsonl")
        cmd = [self.opts.binary, "--frames", str(frames), "--data-dir", data, "--input", track,
               "--events", events, "--dump-ui", os.path.join(work, "ui.jsonl")]
        cmd += self.plan.get("args", [])
        env = dict(os.environ)
        if window:
            cmd += ["--window", self.plan.get("window", "720x1280")]
            for frame, shot in shots:
                cmd += ["--screenshot", "%d:%s" % (frame, os.path.join(work, shot))]
            env.update(DISPLAY=self.opts.display, LIBGL_ALWAYS_SOFTWARE="1", SDL_VIDEODRIVER="",
                       WAYLAND_DISPLAY="")
        else:
            cmd.insert(1, "--headless")
        with open(os.path.join(work, "log.txt"), "w", encoding="utf-8") as log:
            done = subprocess.run(cmd, env=env, stdout=log, stderr=subprocess.STDOUT)
        if done.returncode != 0:
            with open(os.path.join(work, "log.txt"), encoding="utf-8") as log:
                tail = "".join(log.readlines()[-15:])
            raise PlanError("%s pass failed (exit %d):\n%s" % (
                "window" if window else "probe", done.returncode, tail))
        with open(events, encoding="utf-8") as f:
            return work, [json.loads(line) for line in f if line.strip()]


def matches(event, wanted):
    """Every wanted field is there with that value; an object value matches field by field."""
    def fits(have, want):
        if isinstance(want, dict):
            return isinstance(have, dict) and all(fits(have.get(k), v) for k, v in want.items())
        return have == want
    return fits(event, wanted)


def first_after(events, wanted, after):
    return next((e["frame"] for e in events if e["frame"] > after and matches(e, wanted)), None)


def place_steps(session, steps):
    """Frames of each step's anchor and act, found by probe passes."""
    window_probe = session.plan.get("probe", "headless") == "window"
    actions, placed = [], []
    last = None  # (actions played, frames run, events) of the latest pass
    prev = -1
    for i, step in enumerate(steps):
        anchor = prev
        if "wait" in step:
            within = step.get("within", DEFAULT_WITHIN)
            if last is None or last[0] != len(actions) or last[1] < prev + within:
                _, events = session.run(actions, prev + within + 1, window_probe)
                last = (len(actions), prev + within + 1, events)
            anchor = first_after(last[2], step["wait"], prev)
            if anchor is None:
                raise PlanError("step %d: no %s within %d frames after frame %d" % (
                    i + 1, json.dumps(step["wait"]), within, prev))
        frame = anchor + step.get("then", 0)
        if "do" in step:
            actions.append((frame, step["do"]))
        placed.append((anchor, frame))
        prev = frame
    return actions, placed


def check_window(events, steps, placed):
    for i, (step, (anchor, frame)) in enumerate(zip(steps, placed)):
        if "wait" in step and not any(e["frame"] == anchor and matches(e, step["wait"])
                                      for e in events):
            raise PlanError("step %d: the window run did not reach %s on frame %d" % (
                i + 1, json.dumps(step["wait"]), anchor))
        if "shot" in step and "until" in step:
            # A shot at loop frame F shows the game as of event frame F + 1.
            ended = first_after(events, step["until"], anchor)
            if ended is not None and ended <= frame + 1:
                raise PlanError("step %d: %s on frame %d, before the shot on frame %d" % (
                    i + 1, json.dumps(step["until"]), ended, frame))


def check_ui(work, wanted):
    with open(os.path.join(work, "ui.jsonl"), encoding="utf-8") as f:
        shown = [json.loads(line) for line in f if line.strip()]
    for label in wanted:
        if not any(matches(s, label) for s in shown):
            raise PlanError("the window run ended without %s on screen" % json.dumps(label))


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--binary", required=True)
    p.add_argument("--display", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("plan")
    opts = p.parse_args(argv)
    with open(opts.plan, encoding="utf-8") as f:
        plan = json.load(f)
    steps = plan["steps"]
    session = Session(opts, plan)
    try:
        actions, placed = place_steps(session, steps)
        shots = [(frame, step["shot"]) for step, (_, frame) in zip(steps, placed) if "shot" in step]
        if not shots:
            raise PlanError("the plan shoots nothing")
        end = max(frame for _, frame in placed) + 2
        work, events = session.run(actions, end, True, shots)
        check_window(events, steps, placed)
        check_ui(work, plan.get("ui", []))
    except PlanError as e:
        sys.exit("%s: %s" % (os.path.basename(opts.plan), e))
    os.makedirs(opts.out, exist_ok=True)
    for frame, shot in shots:
        shutil.copyfile(os.path.join(work, shot), os.path.join(opts.out, shot))
        print("%s: frame %d" % (os.path.join(opts.out, shot), frame))


if __name__ == "__main__":
    main()
