#!/usr/bin/env bash
# Installs what is missing and builds one preset (release by default).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
./tools/install-packages.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ln -sf "build/$preset/compile_commands.json" compile_commands.json
