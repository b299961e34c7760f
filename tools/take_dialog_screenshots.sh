#!/usr/bin/env bash
# Regenerates docs/screenshots/{policy,settings,quit,pause}.png: one scripted session in a
# 720x1280 window on a private Xvfb server with Mesa's software renderer, fixed seed, fresh data
# folder, no ads. Once the lobby is up it ticks the first box of the policy card (a fresh player
# is asked), opens the settings, the quit dialog with the back key (a dialog closed by its own
# button takes one more press before the next opens), then starts a run and pauses it with the
# back key; each dialog is shot once its opening bounce is over. The steps are placed from the
# session's event log (tools/lib/shot_steps.py); each dialog shot is followed by a click on that
# dialog's close button, so a dialog that was not up fails the script.
#   tools/take_dialog_screenshots.sh [preset]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
binary="build/$preset/skiffrun"
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"

cat >"$work/plan.json" <<'PLAN'
{"args": ["--seed", "7", "--set", "overlay=0", "--set", "ad_fill=0"],
 "steps": [
  {"wait": {"event": "state", "state": "kReady"}, "then": 12,
   "do": {"click": "Canvas/Lobby/Policy/card/agree1"}},
  {"then": 10, "shot": "policy.png"},
  {"then": 8, "do": {"click": "Canvas/Lobby/btn_setting"}},
  {"then": 70, "shot": "settings.png"},
  {"then": 10, "do": {"click": "Canvas/Setting/panel/btn_close"}},
  {"then": 20, "do": {"back": true}},
  {"then": 10, "do": {"back": true}},
  {"then": 80, "shot": "quit.png"},
  {"then": 10, "do": {"click": "Canvas/Quit/panel/btn_close"}},
  {"then": 20, "do": {"click": "Canvas/Lobby/btn_start"}},
  {"wait": {"event": "state", "state": "kPlay"}, "then": 68, "do": {"back": true}},
  {"then": 10, "do": {"back": true}},
  {"wait": {"event": "Click_Pause"}, "then": 69, "shot": "pause.png",
   "until": {"event": "Pause_Choice"}}]}
PLAN
python3 tools/lib/shot_steps.py --binary "$binary" --display "$display" --work "$work/dialogs" \
    --out docs/screenshots "$work/plan.json"
