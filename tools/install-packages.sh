#!/usr/bin/env bash
# Installs every Debian package the build, the tests and a windowed run need.
# Idempotent: quiet when everything is already there.
#   tools/install-packages.sh [balance|web]   ("balance" adds the plotting tool of the balance
#   report; "web" what the web build and its browser tests need: emscripten, the tools that fetch
#   and check Debian's source packages, a deb-src entry for them, Chromium and puppeteer-core)
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  # the style checks (tools/lint.sh)
  shellcheck
  # platform, drawing, audio, text
  libsdl2-dev libepoxy-dev libglm-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev fonts-dejavu-core libstb-dev zlib1g-dev libjpeg62-turbo-dev
  # shaping, bidi, and faces for every script a nickname or a language table may use
  libharfbuzz-dev libfribidi-dev fonts-noto-cjk fonts-noto-core
  # simulation, data, network, easing, logging, debug overlay
  libbullet-dev nlohmann-json3-dev libcurl4-openssl-dev libtweeny-dev
  libfmt-dev libspdlog-dev libimgui-dev
  # tests, benchmarks and their peers
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # the throw-away certificate of the local HTTPS peer, and the system CA bundle
  openssl ca-certificates
  # the reference game server's stores, and the Redis server its tests start
  libsqlite3-dev libhiredis-dev redis-server
  # its HTTP front (Boost.Beast, header-only), and the proxy and load tool of its deployment
  libboost-dev nginx-light wrk openssl
  xvfb xauth libgl1-mesa-dri python3
)
# Only tools/balance_report.sh needs it; the build and CI do not.
BALANCE_PACKAGES=(python3-matplotlib)
[ "${1:-}" = "balance" ] && PACKAGES+=("${BALANCE_PACKAGES[@]}")
# Only tools/web.sh and the browser tests need these; the native build does not.
[ "${1:-}" = "web" ] && PACKAGES+=(emscripten dpkg-dev chromium ninja-build)

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

# tools/web_deps.sh builds the web libraries from Debian's sources: apt needs a deb-src entry
# for the suites the binaries come from.
SOURCES_ENTRY=/etc/apt/sources.list.d/skiffrun-deb-src.sources
updated=0
# shellcheck disable=SC2016  # $(IDENTIFIER) is apt's own field syntax, not the shell's
if [ "${1:-}" = "web" ] && ! apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx Sources; then
  echo "adding a deb-src entry: $SOURCES_ENTRY"
  $SUDO tee "$SOURCES_ENTRY" >/dev/null <<'EOF_SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF_SOURCES
  $SUDO apt-get update -qq
  updated=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  [ "$updated" -eq 1 ] || $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser tests drive Debian's chromium through puppeteer-core (which downloads no browser),
# kept outside the clone beside the web libraries.
PUPPETEER_VERSION=24.10.0
if [ "${1:-}" = "web" ]; then
  node_dir="${SKIFFRUN_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/skiffrun/web-deps}/node-$PUPPETEER_VERSION"
  if [ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ]; then
    echo "installing puppeteer-core $PUPPETEER_VERSION into $node_dir"
    mkdir -p "$node_dir"
    npm install --silent --no-audit --no-fund --prefix "$node_dir" "puppeteer-core@$PUPPETEER_VERSION" >/dev/null
  fi
fi
