#!/usr/bin/env bash
# Whole-game measurement: the real binary, headless, played by the built-in perfect player for
# 15,000 frames (five minutes of play at 50 fps) on a fresh data folder. Reports wall time and
# peak resident memory and CPU time; the budget is 1,000 times real time (0.3 s) and 60 MB. Every
# save is written and synced to the data folder, so on a busy disk the syncs can outweigh the
# game: DATA_ROOT puts the folder elsewhere (tools/measure_all.sh measures on disk and on tmpfs).
#   [DATA_ROOT=DIR] tools/measure_session.sh [preset] [frames] [repeats]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
frames="${2:-15000}"
repeats="${3:-5}"
binary="build/$preset/skiffrun"
[ -x "$binary" ] || { echo "no $binary; run tools/build.sh $preset first" >&2; exit 1; }
work="$(mktemp -d "${DATA_ROOT:-${TMPDIR:-/tmp}}/skiffrun-session.XXXXXX")"
trap 'rm -rf "$work"' EXIT

best_wall=""
best_cpu=""
peak_kb=0
for _ in $(seq 1 "$repeats"); do
    rm -rf "$work/data"
    /usr/bin/time -f "%e %M %U %S" -o "$work/time.txt" \
        "$binary" --headless --bot perfect --frames "$frames" --seed 1 \
        --data-dir "$work/data" --events "$work/events.jsonl" 2>/dev/null
    read -r wall kb user sys < "$work/time.txt"
    cpu="$(awk "BEGIN{print $user + $sys}")"
    if [ -z "$best_wall" ] || awk "BEGIN{exit !($wall < $best_wall)}"; then best_wall="$wall"; fi
    if [ -z "$best_cpu" ] || awk "BEGIN{exit !($cpu < $best_cpu)}"; then best_cpu="$cpu"; fi
    if [ "$kb" -gt "$peak_kb" ]; then peak_kb="$kb"; fi
done
runs="$(grep -c '"Game_Start"' "$work/events.jsonl" || true)"
gold="$(tail -n 1 "$work/events.jsonl")"
echo "frames: $frames  runs played: $runs  (best of $repeats)"
echo "data folder: $(df --output=fstype "$work" | tail -n 1) at $(dirname "$work")"
echo "wall time: ${best_wall} s  (budget $(awk "BEGIN{print $frames / 50 / 1000}") s; $(awk "BEGIN{printf \"%.0f\", $frames / 50 / $best_wall}")x real time)"
echo "CPU time: ${best_cpu} s user+sys  ($(awk "BEGIN{printf \"%.0f\", $frames / 50 / $best_cpu}")x real time)"
echo "peak RSS: $((peak_kb / 1024)) MB ($peak_kb kB; budget 60 MB)"
echo "last line: $gold"
