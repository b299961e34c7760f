#!/usr/bin/env bash
# Window performance: the real binary in a 720x1280 window on a private Xvfb server with Mesa's
# software renderer (llvmpipe), played by the built-in perfect player on a fresh data folder.
# Reports the median process CPU time per frame of a run (gauge, flight, landing), the time from
# process start to the first presented frame and to the first lobby frame, peak resident memory
# and the draw calls of a run frame. Budgets: 12 ms; 1 s to the first frame, and 1 s beyond the
# boot's designed waits to the lobby; 150 MB.
#   tools/measure_window.sh [preset] [frames] [WxH]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
frames="${2:-700}"
size="${3:-720x1280}"
binary="build/$preset/skiffrun"
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"

on_private_display \
    /usr/bin/time -f "%M" -o "$work/time.txt" \
    "$binary" --window "$size" --bot perfect --seed 1 --frames "$frames" \
    --data-dir "$work/data" --events "$work/events.jsonl" \
    --set "frame_stats=$work/frames.txt" 2>"$work/log.txt" ||
    { echo "the run failed:" >&2; tail -n 20 "$work/log.txt" >&2; exit 1; }
grep -m 1 "OpenGL" "$work/log.txt" | sed 's/.*\] //' || true

python3 - "$work/events.jsonl" "$work/frames.txt" "$(cat "$work/time.txt")" <<'PY'
import json, statistics, sys

events_file, frames_file, peak_kb = sys.argv[1], sys.argv[2], int(sys.argv[3])
states = []  # (event frame, state)
for line in open(events_file):
    e = json.loads(line)
    if e["event"] == "state":
        states.append((e["frame"], e["state"]))

def shown_state(loop_frame):
    # A frame presented at loop frame F shows the game after event-log frame F + 1.
    state = None
    for f, s in states:
        if f <= loop_frame + 1:
            state = s
    return state

rows = [l.split() for l in open(frames_file).read().splitlines()[1:]]
rows = [(int(f), float(cpu), float(age), int(calls)) for f, cpu, age, calls in rows]
run = [r for r in rows if shown_state(r[0]) in ("kPlay", "kInputEnd")]
lobby = next((r for r in rows if shown_state(r[0]) == "kReady"), None)
if not run or lobby is None:
    sys.exit("the run frames or the lobby frame are missing; give it more frames")
cpu = [r[1] for r in run]
calls = [r[3] for r in run]
wall = (rows[-1][2] - rows[0][2]) / max(len(rows) - 1, 1)
print(f"frames: {len(rows)} presented, {len(run)} of them in a run; "
      f"{wall:.1f} ms wall per frame (50 fps is 20 ms)")
print(f"CPU per run frame: median {statistics.median(cpu):.1f} ms, "
      f"p90 {sorted(cpu)[int(len(cpu) * 0.9)]:.1f} ms (budget 12 ms; all threads)")
print(f"first frame (the boot scene) presented {rows[0][2]:.0f} ms after process start "
      f"(budget 1000 ms)")
print(f"first lobby frame (frame {lobby[0]}) presented {lobby[2]:.0f} ms after process start "
      f"(budget the boot's {lobby[0]} frames at 50 fps plus 1000 ms)")
print(f"peak RSS: {peak_kb / 1024:.0f} MB ({peak_kb} kB; budget 150 MB)")
print(f"draw calls per run frame: median {statistics.median(calls):.0f}, max {max(calls)} "
      f"(budget about 100)")
PY
