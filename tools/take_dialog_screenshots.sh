#!/usr/bin/env bash
# Regenerates docs/screenshots/{policy,settings,quit,pause}.png: one scripted session in a
# 720x1280 window on a private Xvfb server with Mesa's software renderer, fixed seed, fresh data
# folder. It ticks the first box of the lobby's policy card (a fresh player is asked), opens the
# settings from the lobby, the quit dialog with the back key (a dialog closed by its own button
# takes one more press before the next opens), then starts a run and pauses it with the back key;
# each dialog is shot once its opening bounce is over. Frames run at a fixed 1/50 s, so the
# track's frames, which start after the boot scene's 78, land the same on any machine.
#   tools/take_dialog_screenshots.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
binary="build/$preset/skiffrun"
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"

cat >"$work/track.jsonl" <<'TRACK'
{"frame":0,"seconds":0.02}
{"frame":90,"click":"Canvas/Lobby/Policy/card/agree1"}
{"frame":108,"click":"Canvas/Lobby/btn_setting"}
{"frame":188,"click":"Canvas/Setting/panel/btn_close"}
{"frame":208,"back":true}
{"frame":218,"back":true}
{"frame":308,"click":"Canvas/Quit/panel/btn_close"}
{"frame":328,"click":"Canvas/Lobby/btn_start"}
{"frame":398,"back":true}
{"frame":408,"back":true}
TRACK
on_private_display \
    "$binary" --window 720x1280 --seed 7 --frames 488 --data-dir "$work/data" \
    --input "$work/track.jsonl" --set overlay=0 --set ad_fill=0 \
    --screenshot "100:$work/policy.png" --screenshot "178:$work/settings.png" \
    --screenshot "298:$work/quit.png" --screenshot "478:$work/pause.png" \
    2>"$work/log.txt" || { echo "the run failed:" >&2; tail -n 20 "$work/log.txt" >&2; exit 1; }

mkdir -p docs/screenshots
for name in policy settings quit pause; do
    cp "$work/$name.png" "docs/screenshots/$name.png"
    echo "docs/screenshots/$name.png"
done
