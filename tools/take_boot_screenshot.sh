#!/usr/bin/env bash
# Regenerates docs/screenshots/logo.png: the boot scene ("logo_intro") in a 720x1280 window on a
# private Xvfb server with Mesa's software renderer, fresh data folder; shot once the title has
# faded in (0.4 s), before the game scene loads (1.5 s). The policy is asked in the lobby.
#   tools/take_boot_screenshot.sh [preset] [WIDTHxHEIGHT OUT.png]   (to look at another size)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
size="${2:-720x1280}"
out="${3:-docs/screenshots/logo.png}"
binary="build/$preset/skiffrun"
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"

# Frames at a fixed 1/50 s, so frame 50 is 1 s into the boot on any machine.
echo '{"frame":0,"seconds":0.02}' >"$work/track.jsonl"
on_private_display \
    "$binary" --window "$size" --seed 7 --frames 60 --data-dir "$work/data" \
    --input "$work/track.jsonl" --set overlay=0 \
    --screenshot "50:$work/logo.png" \
    2>"$work/log.txt" || { echo "the run failed:" >&2; tail -n 20 "$work/log.txt" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
cp "$work/logo.png" "$out"
