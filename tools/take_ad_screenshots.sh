#!/usr/bin/env bash
# Regenerates docs/screenshots/{ad_interstitial,ad_reward,ad_notice}.png: scripted sessions in a
# 720x1280 window on a private Xvfb server with Mesa's software renderer, fixed seed, fresh data
# folders. Each waits in the lobby for the splash ad to close and starts a run; on the result
# screen one collects the payout (the house interstitial follows), one presses double with a
# video ready, and one presses double with no video to give (ad_fill=0): the notice. Every step
# and shot is placed by the session's event log (tools/lib/shot_steps.py); a step that misses
# fails the script.
#   tools/take_ad_screenshots.sh [preset]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
binary="build/$preset/skiffrun"
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"

# The run: started once the splash has gone, left to break (no taps); the result screen shows
# 1.5 s after the run ends and is read for a moment before its button is pressed.
plan() {
    local fill="$1" button="$2" wait="$3" shot="$4" until="$5"
    cat <<PLAN
{"args": ["--seed", "7", "--set", "overlay=0", "--set", "ad_seconds=30", "--set", "ad_fill=$fill"],
 "steps": [
  {"wait": $( [ "$fill" = 1 ] && echo '{"event": "ad", "ad": "splash", "what": "closed"}' ||
              echo '{"event": "state", "state": "kReady"}'),
   "then": 20, "do": {"click": "Canvas/Lobby/btn_start"}},
  {"wait": {"event": "state", "state": "kResult"}, "then": 110,
   "do": {"click": "Canvas/Result/panel/$button"}},
  {"wait": $wait, "then": 40, "shot": "$shot", "until": $until}]}
PLAN
}

# Mid-countdown at each shot: the ads run 30 s.
plan 1 btn_collect '{"event": "ad", "ad": "interstitial", "what": "shown"}' ad_interstitial.png \
    '{"event": "ad", "ad": "interstitial", "what": "closed"}' >"$work/interstitial.json"
plan 1 btn_double '{"event": "ad", "ad": "reward", "what": "shown"}' ad_reward.png \
    '{"event": "ad", "ad": "reward", "what": "closed"}' >"$work/reward.json"
plan 0 btn_double '{"event": "ad", "ad": "reward", "what": "not_ready"}' ad_notice.png \
    '{"event": "state", "state": "kResetPlay"}' >"$work/notice.json"
for name in interstitial reward notice; do
    python3 tools/lib/shot_steps.py --binary "$binary" --display "$display" \
        --work "$work/$name" --out docs/screenshots "$work/$name.json"
done
