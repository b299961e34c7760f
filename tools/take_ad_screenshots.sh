#!/usr/bin/env bash
# Regenerates docs/screenshots/{ad_interstitial,ad_reward,ad_notice}.png: scripted sessions in a
# 720x1280 window on a private Xvfb server with Mesa's software renderer, fixed seed, fresh data
# folders. One collects a run's payout (the house interstitial follows), one presses double with
# a video ready, and one presses double with no video to give (ad_fill=0): the notice.
#   tools/take_ad_screenshots.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
binary="build/$preset/skiffrun"
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"

run() {
    on_private_display \
        "$binary" --window 720x1280 --seed 7 --set overlay=0 "$@" \
        2>>"$work/log.txt" || { echo "the run failed:" >&2; tail -n 20 "$work/log.txt" >&2; exit 1; }
}

# Window frames run on real time, so the ads are long enough to be mid-countdown at each shot.
cat >"$work/collect.jsonl" <<'TRACK'
{"frame":30,"click":"Canvas/Lobby/btn_start"}
{"frame":320,"click":"Canvas/Result/panel/btn_collect"}
TRACK
run --frames 500 --data-dir "$work/data1" --input "$work/collect.jsonl" --set ad_seconds=30 \
    --screenshot "490:$work/ad_interstitial.png"

cat >"$work/double.jsonl" <<'TRACK'
{"frame":30,"click":"Canvas/Lobby/btn_start"}
{"frame":320,"click":"Canvas/Result/panel/btn_double"}
TRACK
run --frames 420 --data-dir "$work/data2" --input "$work/double.jsonl" --set ad_seconds=30 \
    --screenshot "410:$work/ad_reward.png"
run --frames 380 --data-dir "$work/data3" --input "$work/double.jsonl" --set ad_fill=0 \
    --screenshot "370:$work/ad_notice.png"

mkdir -p docs/screenshots
for name in ad_interstitial ad_reward ad_notice; do
    cp "$work/$name.png" "docs/screenshots/$name.png"
    echo "docs/screenshots/$name.png"
done
