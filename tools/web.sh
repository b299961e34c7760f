#!/usr/bin/env bash
# Builds the game as a web page into build/web/: index.html, skiffrun.js, skiffrun.wasm and
# skiffrun.data (the packaged resources/ and font). The libraries come from tools/web_deps.sh
# (built once, then cached outside the clone).
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
./tools/install-packages.sh web
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
deps="$(./tools/web_deps.sh | tail -1)"
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKIFFRUN_WERROR=ON \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 -DBUILD_TESTING=OFF \
  -DSKIFFRUN_BENCH=OFF -DSKIFFRUN_WEB_DEPS="$deps" >/dev/null
cmake --build build/web-build -j "${WEB_JOBS:-$(nproc)}"
mkdir -p build/web
for f in index.html skiffrun.js skiffrun.wasm skiffrun.data; do
  cp -p "build/web-build/$f" "build/web/$f"
done
echo "web page in build/web/"
