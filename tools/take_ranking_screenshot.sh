#!/usr/bin/env bash
# Regenerates docs/screenshots/ranking.png: the reference game server on a free loopback port
# with a few players on its board; a headless session signs in with the ranking dialog's button
# and plays one run to a new best; then a 720x1280 window session (private Xvfb, Mesa's software
# renderer) on a copy of that data folder signs in again and is shot with the list open, placed
# by its event log (tools/lib/shot_steps.py).
#   tools/take_ranking_screenshot.sh [preset]
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
preset="${1:-release}"
binary="build/$preset/skiffrun"
server="build/$preset/server/skiffrun-server"
[ -x "$server" ] || { echo "no $server; run tools/build.sh $preset first" >&2; exit 1; }
. tools/lib/private_xvfb.sh
start_private_xvfb "$binary" "$preset"

"$server" --bind 127.0.0.1 --port 0 --store "sqlite:$work/rank.sqlite3" >"$work/server.txt" 2>&1 &
server_pid=$!
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
port=""
for _ in $(seq 1 50); do
    port="$(grep -o '127\.0\.0\.1:[0-9]*' "$work/server.txt" | head -n 1 | cut -d: -f2 || true)"
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "the game server did not start:" >&2; cat "$work/server.txt" >&2; exit 1; }

# Other players, from everywhere: their names in their own scripts.
i=0
for entry in "Mara:412.50" "김민준:288.00" "さくら太郎:197.25" "سارة علي:97.25" "שרה:75.00" \
    "สมชาย:61.10" "Olek:8.40"; do
    i=$((i + 1))
    curl -sf -o /dev/null "http://127.0.0.1:$port/" --data-urlencode "pg=rank_bestscore" \
        --data-urlencode "gsn=10000$i" --data-urlencode "appId=681" \
        --data-urlencode "point=${entry#*:}" --data-urlencode "nickname=${entry%%:*}"
done

# The session that puts the player on the board: every click must land (a miss fails the run),
# and its log must show the best sent.
cat >"$work/play.jsonl" <<'TRACK'
{"frame":100,"click":"Canvas/Lobby/btn_ranking"}
{"frame":150,"click":"Canvas/Ranking/panel/logon/btn_logon"}
{"frame":200,"click":"Canvas/Ranking/panel/btn_close"}
{"frame":240,"click":"Canvas/Lobby/btn_start"}
{"frame":600,"click":"Canvas/Result/panel/btn_collect"}
TRACK
"$binary" --headless --frames 800 --data-dir "$work/data" --input "$work/play.jsonl" \
    --events "$work/play_events.jsonl" --set "net_url=http://127.0.0.1:$port/" \
    2>"$work/play_log.txt" ||
    { echo "the run failed:" >&2; tail -n 20 "$work/play_log.txt" >&2; exit 1; }
grep -q '"pg":"rank_bestscore"' "$work/play_events.jsonl" ||
    { echo "the first session sent no best score" >&2; exit 1; }

# The window session opens the list and signs in; the shot waits for the list request and the
# run must end with the board's names on screen. Network answers take real time, so the steps
# are found in window runs.
cat >"$work/plan.json" <<PLAN
{"args": ["--seed", "7", "--set", "overlay=0", "--set", "ad_fill=0",
          "--set", "net_url=http://127.0.0.1:$port/"],
 "probe": "window", "data_from": "$work/data",
 "steps": [
  {"wait": {"event": "state", "state": "kReady"}, "then": 50, "within": 300,
   "do": {"click": "Canvas/Lobby/btn_ranking"}},
  {"then": 60, "do": {"click": "Canvas/Ranking/panel/logon/btn_logon"}},
  {"wait": {"event": "http", "fields": {"pg": "rank_realnumber"}}, "then": 60, "within": 300,
   "shot": "ranking.png"}],
 "ui": [{"text": "Mara"}, {"text": "김민준"}, {"text": "さくら太郎"}, {"text": "سارة علي"},
        {"text": "Olek"}]}
PLAN
python3 tools/lib/shot_steps.py --binary "$binary" --display "$display" --work "$work/shot" \
    --out docs/screenshots "$work/plan.json"
