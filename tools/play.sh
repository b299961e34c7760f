#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game in a window.
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
./tools/build.sh release
exec ./build/release/skiffrun "$@"
