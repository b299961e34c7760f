#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/build.sh release
exec ./build/release/skiffrun "$@"
