#!/usr/bin/env bash
# Balance report: plays thousands of sessions headless with the built-in perfect and ok players,
# with and without rewarded videos (bot_ads), several seeds and hours of play each, at most 8
# game processes at once, and writes docs/balance.md (from its report marker on) and the plots
# in docs/balance/. Runs outside CI; it installs its plotting package itself.
#   tools/balance_report.sh [--hours H] [--seeds N] [--jobs J] [--reuse] [--resources DIR]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
./tools/install-packages.sh balance
[ -x build/release/skiffrun ] || ./tools/build.sh release
# Debian's own Python, which sees the Debian plotting package.
exec /usr/bin/python3 tools/lib/balance_report.py "$@"
