#!/usr/bin/env bash
# Builds every C/C++ library the web build links, for WebAssembly with Debian's emscripten, from
# Debian's own source packages at the versions the native build uses. The result is cached
# outside the clone, under a key made of the emscripten version and this script (which pins
# every version), so a second run is instant and a fresh machine builds from nothing.
#   tools/web_deps.sh            builds what is missing, prints the prefix on its last line
#   tools/web_deps.sh --prefix   prints the prefix only (non-zero when it is not built)
# SKIFFRUN_WEB_DEPS sets the cache folder (default ~/.cache/skiffrun/web-deps); WEB_DEPS_JOBS
# the parallel jobs (default: all cores).
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."

# Source package, exact Debian version: the ones the native -dev packages are built from.
SOURCES=(
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "bullet=3.24+dfsg-2"
  "fmtlib=9.1.0+ds1-2"
  "spdlog=1:1.10.0+ds-0.4"
  "imgui=1.86+ds-1"
  "zlib=1:1.2.13.dfsg-1"
  "libjpeg-turbo=1:2.1.5-2"
)

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emscripten_version="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
[ -n "$emscripten_version" ] || { echo "web_deps: emcc does not run (tools/install-packages.sh web)" >&2; exit 1; }
# The recipe is the script less its comments and help: editing those rebuilds nothing.
key="em${emscripten_version}-$(grep -v -e '^[[:space:]]*#' -e 'answer_help' "$0" | sha256sum | cut -c1-12)"
cache="${SKIFFRUN_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/skiffrun/web-deps}/$key"
prefix="$cache/prefix"

if [ "${1:-}" = "--prefix" ]; then
  echo "$prefix"
  [ -f "$cache/complete" ]
  exit
fi
if [ -f "$cache/complete" ]; then
  echo "$prefix"
  exit 0
fi

jobs="${WEB_DEPS_JOBS:-$(nproc)}"
work="$cache/work"
mkdir -p "$work" "$prefix"
log="$cache/build.log"
: >"$log"
started=$(date +%s)

# apt checks the .dsc against the signed Sources index; dpkg-source then checks every tarball
# against the .dsc's SHA-256 sums before it unpacks anything.
fetch() {  # package=version -> unpacked source folder on stdout
  local spec="$1" name="${1%%=*}" version="${1#*=}"
  local plain="${version#*:}"  # file names carry no epoch
  local dsc="$work/${name}_${plain}.dsc"
  local dir="$work/src-$name"
  if [ ! -d "$dir" ]; then
    if [ ! -f "$dsc" ]; then
      if ! (cd "$work" && apt-get source --download-only "$spec" >>"$log" 2>&1); then
        echo "web_deps: cannot fetch $spec; is there a deb-src entry? (tools/install-packages.sh web)" >&2
        return 1
      fi
    fi
    rm -rf "$dir.tmp"
    dpkg-source --require-strong-checksums -x "$dsc" "$dir.tmp" >>"$log" 2>&1 ||
      { echo "web_deps: $dsc does not verify or unpack (see $log)" >&2; return 1; }
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

cmake_build() {  # name source-folder cmake-args...
  local name="$1" src="$2"
  shift 2
  local stamp="$cache/done-$name"
  [ -f "$stamp" ] && return 0
  echo "web_deps: building $name" >&2
  rm -rf "$work/build-$name"
  # shellcheck disable=SC2015  # any failed step reports and returns
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 &&
    cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$log" 2>&1 ||
    { echo "web_deps: $name failed; the end of $log:" >&2; tail -30 "$log" >&2; return 1; }
  touch "$stamp"
}

# Dear ImGui ships no build of its own: the core and the two backends the engine uses, laid
# out as Debian's libimgui-dev lays out its headers.
build_imgui() {
  local src="$1" stamp="$cache/done-imgui"
  [ -f "$stamp" ] && return 0
  echo "web_deps: building imgui" >&2
  local out="$work/build-imgui"
  rm -rf "$out" && mkdir -p "$out" "$prefix/include/imgui/backends" "$prefix/lib"
  local files=(imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp
    backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp)
  local objects=()
  for f in "${files[@]}"; do
    # shellcheck disable=SC2155  # basename cannot fail here
    local o="$out/$(basename "$f" .cpp).o"
    em++ -O2 -std=c++17 -I"$src" -I"$prefix/include/SDL2" -c "$src/$f" -o "$o" >>"$log" 2>&1 ||
      { echo "web_deps: imgui $f failed (see $log)" >&2; return 1; }
    objects+=("$o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
  cp "$src"/*.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3*.h \
    "$prefix/include/imgui/backends/"
  touch "$stamp"
}

# Debian's zlib source drops the Windows files its CMake build names: the library is its C
# files, built here.
build_zlib() {
  local src="$1" stamp="$cache/done-zlib"
  [ -f "$stamp" ] && return 0
  echo "web_deps: building zlib" >&2
  local out="$work/build-zlib"
  rm -rf "$out" && mkdir -p "$out" "$prefix/include" "$prefix/lib"
  local objects=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -c "$src/$f.c" -o "$out/$f.o" >>"$log" 2>&1 ||
      { echo "web_deps: zlib $f.c failed (see $log)" >&2; return 1; }
    objects+=("$out/$f.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  touch "$stamp"
}

declare -A dir
for spec in "${SOURCES[@]}"; do
  dir[${spec%%=*}]="$(fetch "$spec")"
done

build_zlib "${dir[zlib]}"
# FreeType would otherwise compile a zlib of its own into itself, clashing with this one.
cmake_build freetype "${dir[freetype]}" -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build sdl2 "${dir[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build sdl2-ttf "${dir[libsdl2-ttf]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
cmake_build sdl2-mixer "${dir[libsdl2-mixer]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cmake_build bullet "${dir[bullet]}" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DINSTALL_CMAKE_FILES=ON
cmake_build fmt "${dir[fmtlib]}" -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_build spdlog "${dir[spdlog]}" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
  -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_BENCH=OFF
build_imgui "${dir[imgui]}"
# Its SIMD code is x86/ARM assembly; the web build takes the portable C. CMake's type-size probe
# misreads emscripten's objects, so wasm32's sizes are given.
cmake_build jpeg "${dir[libjpeg-turbo]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE \
  -DUNSIGNED_LONG=4

# Only the prefix is kept: sources and build trees are large and rebuilt from the cache key.
rm -rf "$work"
echo "$(( $(date +%s) - started )) s with $jobs jobs" >"$cache/complete"
echo "web_deps: built in $(cat "$cache/complete")" >&2
echo "$prefix"
