#!/usr/bin/env bash
# Regenerates docs/screenshots/logo.png: the boot scene ("logo_intro") in a window on a private
# Xvfb server with Mesa's software renderer, fresh data folder; shot 1 s after the boot loaded
# the records (the title has faded in after 0.4 s), and refused if the game scene had begun by
# then. The policy is asked in the lobby.
#   tools/take_boot_screenshot.sh [preset] [WIDTHxHEIGHT OUT.png]   (to look at another size)
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
size="${2:-720x1280}"
out="${3:-docs/screenshots/logo.png}"
binary="build/$preset/skiffrun"
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"

cat >"$work/plan.json" <<PLAN
{"args": ["--seed", "7", "--set", "overlay=0"], "window": "$size",
 "steps": [
  {"wait": {"event": "save", "file": "game_0.bytes"}, "then": 50, "shot": "$(basename "$out")",
   "until": {"event": "state", "state": "kLoading"}}]}
PLAN
python3 tools/lib/shot_steps.py --binary "$binary" --display "$display" --work "$work/boot" \
    --out "$(dirname "$out")" "$work/plan.json"
