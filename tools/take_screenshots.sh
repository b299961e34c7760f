#!/usr/bin/env bash
# Regenerates docs/screenshots/{lobby,gauge,flight,result,offer,shop,level_up,skin_window}.png:
# the perfect player's first three runs in a 720x1280 window on a private Xvfb server with Mesa's
# software renderer, fixed seed, fresh
# data folder, debug overlay off. The result screen is shot while the player reads the payout,
# before collecting it; the first-boost offer in the second lobby visit, before the player takes
# it; the shop in the third, while the player buys. A window run paces to real time, so the run takes a shot every few frames
# and the run's own event log picks the shot in the middle of each phase.
#   tools/take_screenshots.sh [preset]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
binary="build/$preset/skiffrun"
frames=2900  # the third lobby visit ends near frame 2700 at 50 fps
every=5
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"

shots=()
for f in $(seq 0 "$every" $((frames - 1))); do shots+=(--screenshot "$f:$work/shot-$f.png"); done
on_private_display \
    "$binary" --window 720x1280 --bot perfect --seed 7 --frames "$frames" \
    --data-dir "$work/data" --events "$work/events.jsonl" --set overlay=0 --set ad_fill=0 "${shots[@]}" \
    2>"$work/log.txt" || { echo "the run failed:" >&2; tail -n 20 "$work/log.txt" >&2; exit 1; }

mkdir -p docs/screenshots
python3 - "$work" "$frames" "$every" <<'PY'
import json, os, shutil, sys

work, frames, every = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
first = {}
visits = []  # (entered, left) frames of each lobby visit
upgrades = []  # frames of the purchases
for line in open(os.path.join(work, "events.jsonl")):
    e = json.loads(line)
    key = e["state"] if e["event"] == "state" else e["event"]
    if key == "Game_Upgrade":
        upgrades.append(e["frame"])
    first.setdefault(key, e["frame"])
    if key == "kReady":
        visits.append([e["frame"], frames + 1])
    elif key == "kStart" and visits:
        visits[-1][1] = e["frame"]

def middle_shot(start, end, lead=0):
    # A shot at loop frame F shows the game after event-log frame F + 1; the ends are left out.
    # With a lead, the phase is the last `lead` frames before `end`.
    begin = first[end] - lead if lead else first[start]
    inside = [f for f in range(0, frames, every) if begin <= f <= first.get(end, frames + 1) - 2]
    if not inside:
        sys.exit(f"no shot between {start} and {end}")
    mid = (inside[0] + inside[-1]) / 2
    return min(inside, key=lambda f: abs(f - mid))

phases = {"lobby": ("kReady", "kStart"), "gauge": ("kPlay", "kInputEnd"),
          "flight": ("kInputEnd", "Game_Landing"), "result": ("kResult", "Result_Choice")}
# The boat is airborne for the last frames before it lands (before that it climbs the board,
# which then fills the foreground); the bot reads the result screen for 40 frames before it
# collects. Shoot inside those.
leads = {"flight": 30, "result": 30}
for name, (start, end) in phases.items():
    if start not in first:
        sys.exit(f"the run never reached {start}")
    f = middle_shot(start, end, leads.get(name, 0))
    shutil.copyfile(os.path.join(work, f"shot-{f}.png"), f"docs/screenshots/{name}.png")
    print(f"docs/screenshots/{name}.png: frame {f}")

# A level-up brings the skin window up first in the second visit; the offer follows it and stays
# until the player takes it, the visit's first purchase. The shop is shot a few purchases into
# the third visit.
def visit(n):
    if len(visits) <= n:
        sys.exit(f"the run never reached lobby visit {n + 1}")
    return visits[n]

def shot_in(begin, end, pick):
    inside = [f for f in range(0, frames, every) if begin <= f <= end - 2]
    if not inside:
        sys.exit(f"no shot between frames {begin} and {end}")
    return pick(inside)

begin, end = visit(1)
taken = next((u for u in upgrades if begin <= u < end), None)
if taken is None:
    sys.exit("the player took no offer in lobby visit 2")
begin, end = visit(2)
for name, f in (("offer", shot_in(taken - 40, taken - 10, lambda s: s[-1])),
                ("shop", shot_in(begin + 45, end, lambda s: s[0]))):
    shutil.copyfile(os.path.join(work, f"shot-{f}.png"), f"docs/screenshots/{name}.png")
    print(f"docs/screenshots/{name}.png: frame {f}")
PY

# The level-up show and the skin window it opens: a first short run in a headless session, then
# the perfect player's run that passes level 0 in the window; shots picked from its event log.
skin_frames=1800
"$binary" --headless --bot ok --seed 7 --frames 780 --data-dir "$work/skins" \
    2>"$work/skins-log.txt" || { echo "the first run failed" >&2; exit 1; }
shots=()
for f in $(seq 900 "$every" $((skin_frames - 1))); do shots+=(--screenshot "$f:$work/skin-$f.png"); done
on_private_display \
    "$binary" --window 720x1280 --bot perfect --seed 7 --frames "$skin_frames" \
    --data-dir "$work/skins" --events "$work/skin-events.jsonl" --set overlay=0 --set ad_fill=0 "${shots[@]}" \
    2>>"$work/skins-log.txt" || { echo "the level-up run failed:" >&2; tail -n 20 "$work/skins-log.txt" >&2; exit 1; }
python3 - "$work" "$every" <<'PY'
import json, os, shutil, sys

work, every = sys.argv[1], int(sys.argv[2])
best = reset = ready = None
for line in open(os.path.join(work, "skin-events.jsonl")):
    e = json.loads(line)
    if e["event"] == "High_Score":
        best = e["frame"]
    elif best is not None and e["event"] == "state":
        if e["state"] == "kResetPlay" and reset is None:
            reset = e["frame"]
        elif e["state"] == "kReady" and reset is not None and ready is None:
            ready = e["frame"]
if ready is None:
    sys.exit("the level-up run never finished its show")

def shot_near(frame):
    f = frame - frame % every
    path = os.path.join(work, f"skin-{f}.png")
    if not os.path.exists(path):
        sys.exit(f"no shot at frame {f}")
    return path

# The won boat is on display for the last 2.0 s of the 5.2 s show; a window run paces frames to
# real time, so the shot is placed by the share of the show's frames, not by a frame count.
# The window has slid in 0.3 s after the show.
for name, frame in (("level_up", reset + int((ready - reset) * 0.8)), ("skin_window", ready + 20)):
    shutil.copyfile(shot_near(frame), f"docs/screenshots/{name}.png")
    print(f"docs/screenshots/{name}.png: frame {frame}")
PY
