#!/usr/bin/env bash
# Regenerates docs/screenshots/more_games.png: the more-games popup after the perfect player's
# first run, in a 720x1280 window on a private Xvfb server, with the catalogue and its picture
# served by tools/moregames_peer.py on 127.0.0.1. The shot is picked from the run's event log,
# a second after the popup opened.
#   tools/take_moregames_screenshot.sh [preset]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
binary="build/$preset/skiffrun"
frames=1800
every=5
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"

python3 tools/moregames_peer.py "$work/port" 2>"$work/peer.txt" &
peer_pid=$!
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; kill "$peer_pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 300); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "the catalogue server did not start" >&2; cat "$work/peer.txt" >&2; exit 1; }
peer="http://127.0.0.1:$(cat "$work/port")"

shots=()
for f in $(seq 0 "$every" $((frames - 1))); do shots+=(--screenshot "$f:$work/shot-$f.png"); done
on_private_display \
    "$binary" --window 720x1280 --bot perfect --seed 7 --frames "$frames" \
    --data-dir "$work/data" --events "$work/events.jsonl" --set overlay=0 \
    --set "config_host=$peer" --set "more_game_url=$peer/more_games.json" "${shots[@]}" \
    2>"$work/log.txt" || { echo "the run failed:" >&2; tail -n 20 "$work/log.txt" >&2; exit 1; }

mkdir -p docs/screenshots
python3 - "$work" "$frames" "$every" <<'PY'
import json, os, shutil, sys

work, frames, every = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
shown = None
for line in open(os.path.join(work, "events.jsonl")):
    e = json.loads(line)
    if e["event"] == "View_MoreGame":
        shown = e["frame"]
        break
if shown is None:
    sys.exit("the popup never showed; see the run's log")
after = [f for f in range(0, frames, every) if f >= shown + 50]
if not after:
    sys.exit("no shot after the popup opened; raise frames")
shutil.copyfile(os.path.join(work, f"shot-{after[0]}.png"), "docs/screenshots/more_games.png")
print(f"docs/screenshots/more_games.png: frame {after[0]}")
PY
