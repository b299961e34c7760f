#!/usr/bin/env bash
# Installs every Debian package the build, the tests and a windowed run need.
# Idempotent: quiet when everything is already there.
#   tools/install-packages.sh [balance]   ("balance" adds the plotting tool of the balance report)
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

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
