#!/usr/bin/env bash
# Builds and starts the reference game server on 127.0.0.1 with the embedded SQLite store.
#   ./tools/server.sh [--port N] [any other skiffrun-server flag]
# The database lives in build/server-data/ unless --store says otherwise.
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
./tools/build.sh release >/dev/null
mkdir -p build/server-data
exec ./build/release/server/skiffrun-server --bind 127.0.0.1 \
    --store "sqlite:build/server-data/rank.sqlite3" "$@"
