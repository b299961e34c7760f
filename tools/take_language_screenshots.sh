#!/usr/bin/env bash
# Regenerates docs/screenshots/lang/{ko,ja,ru}_{lobby,shop,settings,result}.png: for each of
# Korean, Japanese and Russian, one scripted session (--set language=CODE) in a 720x1280 window
# on a private Xvfb server with Mesa's software renderer, fixed seed, fresh data folder, no ads.
# The lobby is shot with the policy card a fresh player is asked; both boxes ticked, the shop
# under it; then the settings dialog; then a run played without a touch to its result screen,
# shot before the payout is collected. Steps are placed from the session's event log
# (tools/lib/shot_steps.py), and each run must end with the language's own caption on screen.
#   tools/take_language_screenshots.sh [preset]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
binary="build/$preset/skiffrun"
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"
mkdir -p docs/screenshots/lang

# language code, then the caption the result screen must show in it
for entry in "ko:받기" "ja:受け取る" "ru:ЗАБРАТЬ"; do
    lang="${entry%%:*}"
    collect="${entry#*:}"
    cat >"$work/plan_$lang.json" <<PLAN
{"args": ["--seed", "7", "--set", "overlay=0", "--set", "ad_fill=0", "--set", "language=$lang"],
 "steps": [
  {"wait": {"event": "state", "state": "kReady"}, "then": 40, "shot": "${lang}_lobby.png"},
  {"then": 4, "do": {"click": "Canvas/Lobby/Policy/card/agree1"}},
  {"then": 6, "do": {"click": "Canvas/Lobby/Policy/card/agree2"}},
  {"then": 40, "shot": "${lang}_shop.png"},
  {"then": 4, "do": {"click": "Canvas/Lobby/btn_setting"}},
  {"then": 70, "shot": "${lang}_settings.png"},
  {"then": 10, "do": {"click": "Canvas/Setting/panel/btn_close"}},
  {"then": 20, "do": {"click": "Canvas/Lobby/btn_start"}},
  {"wait": {"event": "state", "state": "kResult"}, "then": 100, "shot": "${lang}_result.png"}],
 "ui": [{"path": "Canvas/Result/panel/btn_collect/caption", "text": "$collect"}]}
PLAN
    python3 tools/lib/shot_steps.py --binary "$binary" --display "$display" --work "$work/$lang" \
        --out docs/screenshots/lang "$work/plan_$lang.json"
done
