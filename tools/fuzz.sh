#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset: clang, ASan and UBSan) and runs each for SECONDS
# (default 60) from its seed corpus in fuzz/corpus/<name>/. New inputs go to a scratch folder,
# so the committed seeds stay small; a crash is kept in build/fuzz/crashes/ and fails the run.
# Executions and coverage per target go to docs/reliability.md.
# CI gives each target 12 s, so the whole fuzz step (twelve targets) stays within three
# minutes.
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
seconds="${1:-60}"
./tools/install-packages.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 4 --target fuzz_targets
targets=$(sed -n '/^set(FUZZ_TARGETS/,/)/p' fuzz/CMakeLists.txt | grep -o '[a-z_]*_fuzz')
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
crashes=build/fuzz/crashes
mkdir -p "$crashes"

# The shipped scene is far larger than any other input.
max_len() {
  case "$1" in
    document_fuzz) echo 200000 ;;
    data_table_fuzz | input_track_fuzz | net_image_fuzz) echo 16384 ;;
    *) echo 4096 ;;
  esac
}

rows=""
failed=0
for target in $targets; do
  seeds="fuzz/corpus/${target%_fuzz}"
  mkdir -p "$work/$target"
  echo "fuzzing $target for ${seconds}s"
  status=ok
  if ! "build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" \
    -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 -artifact_prefix="$crashes/$target-" \
    "$work/$target" "$seeds" 2>"$work/$target.log"; then
    status="**crashed** (see $crashes/)"
    failed=1
    tail -n 40 "$work/$target.log"
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/$target.log" | grep -o '[0-9]*$' |
    tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -1 | grep -o '[0-9]*$')
  ft=$(grep -o 'ft: [0-9]*' "$work/$target.log" | tail -1 | grep -o '[0-9]*$')
  corpus=$(find "$work/$target" -type f | wc -l)
  seed_count=$(find "$seeds" -type f | wc -l)
  echo "$target: ${runs:-0} runs, cov ${cov:-0}, ft ${ft:-0}, $status"
  rows+="| \`$target\` | ${runs:-0} | ${cov:-0} | ${ft:-0} | $seed_count | $corpus | $status |"$'\n'
done

python3 tools/reliability_doc.py fuzz <<EOF_REPORT
Measured by \`tools/fuzz.sh $seconds\` on $(date +%F) on a $(nproc)-core $(uname -m) machine:
each target ran ${seconds} s from its seeds, one after another. *Coverage* is libFuzzer's count
of instrumented edges reached, *features* its finer count (edges with hit counts); both count
the whole linked game, so they compare runs of one target, not targets.

| target | executions | coverage (edges) | features | seeds | new inputs | result |
|---|---|---|---|---|---|---|
$rows
EOF_REPORT
exit "$failed"
