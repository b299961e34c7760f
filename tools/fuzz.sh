#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang) and runs each for SECONDS (default 60)
# from its seed corpus. New inputs go to a scratch folder, so the committed seeds stay small.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
./tools/install-packages.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target save_file_fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in save_file_fuzz; do
  seeds="fuzz/corpus/${target%_fuzz}"
  mkdir -p "$work/$target"
  echo "fuzzing $target for ${seconds}s"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=1024 \
    -print_final_stats=1 "$work/$target" "$seeds"
done
