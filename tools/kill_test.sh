#!/usr/bin/env bash
# Crash safety: kills the headless game (built-in perfect player) with SIGKILL at N random
# moments (default 1000) on four data folders at once, restarting it each time, and checks
# after every kill that both records load, nothing went back and nothing was set aside. Then
# runs the fault-injection tests. Both results go to docs/reliability.md.
# Usage: tools/kill_test.sh [N] [--parallel P] [--max-delay SECONDS] [--seed S]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
./tools/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release -j 4 --target skiffrun save_record_check integration_tests \
  save_fault_shim
build=build/release
python3 tools/kill_test.py "$@" --game "$build/skiffrun" \
  --checker "$build/tests/programs/save_record_check"
python3 tools/fault_test_report.py "$build/tests/integration_tests"
