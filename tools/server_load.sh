#!/usr/bin/env bash
# Load run against the reference game server on loopback (both stores unless one is named):
# 100,000 best-score reports and 10,000 list queries, then a check of the final table.
#   ./tools/server_load.sh [sqlite|redis|both] [clients]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
./tools/build.sh release >/dev/null
exec ./build/release/server/server_load_bench "${1:-both}" "${2:-16}"
