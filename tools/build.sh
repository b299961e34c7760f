#!/usr/bin/env bash
# Installs what is missing and builds one preset (release by default).
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
./tools/install-packages.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ln -sf "build/$preset/compile_commands.json" compile_commands.json
