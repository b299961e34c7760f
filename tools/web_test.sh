#!/usr/bin/env bash
# Builds the web page and the native release binary (the comparison run and the reference
# server), then runs the browser tests in Debian's headless chromium.
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
./tools/web.sh
./tools/build.sh release
cache="${SKIFFRUN_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/skiffrun/web-deps}"
# shellcheck disable=SC2012  # the cache's own folder names, versioned
modules="$(ls -d "$cache"/node-*/node_modules | tail -1)"
SKIFFRUN_NODE_MODULES="$modules" node --test --test-concurrency="${WEB_TEST_JOBS:-4}" tests/web/
