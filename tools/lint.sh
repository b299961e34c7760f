#!/usr/bin/env bash
# Style checks CI fails on, in seconds: every C++ source under git matches the repository's
# .clang-format, and every shell script passes shellcheck. Prints what is off and exits 1.
#   tools/lint.sh            (tools/lint.sh --fix rewrites the C++ sources in place)
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
mapfile -t scripts < <(git ls-files '*.sh' .ci/run)
status=0
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${sources[@]}"
elif ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "lint: C++ formatting differs from .clang-format; run tools/lint.sh --fix" >&2
  status=1
fi
if ! shellcheck -x "${scripts[@]}"; then
  echo "lint: shellcheck found problems in the shell scripts" >&2
  status=1
fi
exit "$status"
