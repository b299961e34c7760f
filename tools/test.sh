#!/usr/bin/env bash
# Installs what is missing, builds a preset (release by default, or asan) and runs its tests.
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
./tools/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
