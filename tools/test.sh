#!/usr/bin/env bash
# Installs what is missing, builds a preset (release by default, or asan) and runs its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
./tools/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
