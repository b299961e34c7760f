#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game in a window.
#   tools/play.sh web [PORT]   builds the web page and serves it on localhost instead
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
if [ "${1:-}" = "web" ]; then
  ./tools/web.sh
  port="${2:-8080}"
  echo "Skiffrun in a browser: http://127.0.0.1:$port/ (Ctrl+C stops serving)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
fi
./tools/build.sh release
exec ./build/release/skiffrun "$@"
