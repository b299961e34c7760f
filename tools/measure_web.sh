#!/usr/bin/env bash
# The web page's figures (tools/measure_web.mjs) beside the native headless run of the same
# seed and frames: builds both, prints key=value lines.
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
./tools/web.sh >/dev/null
./tools/build.sh release >/dev/null
cache="${SKIFFRUN_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/skiffrun/web-deps}"
# shellcheck disable=SC2012  # the cache's own folder names, versioned
SKIFFRUN_NODE_MODULES="$(ls -d "$cache"/node-*/node_modules | tail -1)" node tools/measure_web.mjs
# The native frame: the same 1500 frames headless, best of 5, wall time per frame.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
best=""
for _ in 1 2 3 4 5; do
  rm -rf "$work/data"
  start=$(date +%s%N)
  build/release/skiffrun --headless --bot perfect --seed 7 --frames 1500 --data-dir "$work/data" 2>/dev/null
  ns=$(( $(date +%s%N) - start ))
  if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
done
python3 -c "import sys; print(f'native_frame_ms={int(sys.argv[1]) / 1e6 / 1500:.3f}')" "$best"
