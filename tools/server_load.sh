#!/usr/bin/env bash
# Load runs against skiffrun-server with wrk, everything on loopback and each part on its own
# cores (taskset): the server on 4, Redis beside it, wrk on the rest.
#   ./tools/server_load.sh            the whole table (about 15 minutes), written into its section
#                                     of docs/performance.md (SKIFFRUN_LOAD_DOC names another
#                                     document, "-" none) and shown on stdout
#   ./tools/server_load.sh quick      a few seconds through nginx with TLS, and its rate limit
#   ./tools/server_load.sh check [N]  100,000 reports and 10,000 lists from N clients (16), then
#                                     every best checked ("sqlite", "redis", "both" as "check")
# SKIFFRUN_BUILD names the build folder (default build/release, built first when not given);
# SKIFFRUN_LOAD_STORES the stores of the table ("sqlite redis"), SKIFFRUN_LOAD_SECONDS a run's
# length (8).
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
MODE="${1:-full}"
if [ -z "${SKIFFRUN_BUILD:-}" ]; then
  ./tools/build.sh release >/dev/null
  SKIFFRUN_BUILD=build/release
fi
SERVER="$SKIFFRUN_BUILD/server/skiffrun-server"
BENCH="$SKIFFRUN_BUILD/server/server_load_bench"
case "$MODE" in  # check, and the store names tools/measure_all.sh passes
  check) exec "$BENCH" check both "${2:-16}" ;;
  sqlite | redis | both) exec "$BENCH" check "$MODE" "${2:-16}" ;;
esac

NCPU=$(nproc)
SERVER_CPUS=0-3
if [ "$NCPU" -ge 12 ]; then
  REDIS_CPUS=(4 5 6) NGINX_CPUS=7-9 WRK_CPUS=10-$((NCPU - 1)) WRK_THREADS=$((NCPU - 10))
else  # a small machine (CI): everything shares
  SERVER_CPUS=0-$((NCPU - 1)) REDIS_CPUS=(0 0 0) NGINX_CPUS=0-$((NCPU - 1))
  WRK_CPUS=0-$((NCPU - 1)) WRK_THREADS=2
fi
SECONDS_PER_RUN="${SKIFFRUN_LOAD_SECONDS:-8}"

WORK=$(mktemp -d /tmp/skiffrun-load.XXXXXX)
PIDS=()
cleanup() {
  # redis-servers start inside $(...), so their ids come back through a file.
  for pid in "${PIDS[@]}" $(cat "$WORK/redis.pids" 2>/dev/null); do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A free loopback port; below 55,536 so that a cluster node's bus (port + 10,000) fits too.
free_port() {
  python3 -c '
import random, socket
while True:
    port = random.randint(20000, 55535)
    try:
        for p in (port, port + 10000):
            socket.socket().bind(("127.0.0.1", p))
        print(port)
        break
    except OSError:
        pass'
}

wait_port() {  # PORT
  for _ in $(seq 200); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.05
  done
  echo "nothing listens on $1" >&2
  return 1
}

SERVER_PID="" SERVER_PORT=""
start_server() {  # STORE
  stop_server
  local out="$WORK/server.out"
  taskset -c "$SERVER_CPUS" "$SERVER" --port 0 --threads 4 --store "$1" \
    --max-connections-per-address 100000 >"$out" 2>"$WORK/server.err" &
  SERVER_PID=$!
  PIDS+=("$SERVER_PID")
  for _ in $(seq 200); do
    SERVER_PORT=$(sed -n 's/.*on http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$out")
    [ -n "$SERVER_PORT" ] && return 0
    sleep 0.05
  done
  echo "skiffrun-server did not start: $(cat "$WORK/server.err")" >&2
  return 1
}
stop_server() {
  [ -n "$SERVER_PID" ] || return 0
  kill "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
  SERVER_PID=""
}

start_redis() {  # CPU [cluster flags...] -> prints its port
  local cpu=$1 port dir
  shift
  port=$(free_port)
  dir="$WORK/redis-$port"
  mkdir -p "$dir"
  taskset -c "$cpu" redis-server --port "$port" --bind 127.0.0.1 --save "" --appendonly no \
    --dir "$dir" "$@" >"$dir/log" 2>&1 &
  echo "$!" >>"$WORK/redis.pids"
  wait_port "$port"
  echo "$port"
}

NGINX_PORT=""
start_nginx() {  # RATE (requests/s per address) UPSTREAM_PORT
  local prefix="$WORK/nginx-$1"
  mkdir -p "$prefix/logs" "$prefix/tmp"
  [ -f "$WORK/cert.pem" ] || openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost \
    -days 2 -keyout "$WORK/key.pem" -out "$WORK/cert.pem" 2>/dev/null
  cp "$WORK/cert.pem" "$WORK/key.pem" "$prefix/"
  NGINX_PORT=$(free_port)
  # A load run is one address: it lifts the per-address limits unless it checks them.
  local connections=32
  [ "$1" -gt 20 ] && connections=60000
  sed -e "s/rate=20r\/s/rate=$1r\/s/" -e "s/127\.0\.0\.1:8080/127.0.0.1:$2/" \
    -e "s/limit_conn rank_connections 32/limit_conn rank_connections $connections/" \
    -e "s/burst=40/burst=$((connections * 2))/" \
    -e "s/listen 8443 /listen 127.0.0.1:$NGINX_PORT /" -e "s/worker_processes auto/worker_processes 3/" \
    deploy/nginx.conf >"$prefix/nginx.conf"
  taskset -c "$NGINX_CPUS" nginx -p "$prefix" -c "$prefix/nginx.conf" -g "daemon off;" &
  PIDS+=("$!")
  wait_port "$NGINX_PORT"
}

# One wrk run; prints "req/s p50 p99 p99.9 failures non-2xx requests".
load() {  # URL CONNECTIONS MEMBERS REPORT_PERCENT [SECONDS]
  local threads=$WRK_THREADS
  [ "$2" -lt "$threads" ] && threads=$2
  taskset -c "$WRK_CPUS" wrk -t "$threads" -c "$2" -d "${5:-$SECONDS_PER_RUN}s" --timeout 10s \
    -s tools/server_load.lua "$1" -- "$3" "$4" | sed -n 's/^RESULT //p'
}

row() {  # LABEL RESULT
  read -r rps p50 p99 p999 failed status total <<<"$2"
  printf '| %s | %s | %s / %s / %s ms | %s |\n' "$1" "$rps" "$p50" "$p99" "$p999" "$((failed + status))"
}

if [ "$MODE" = "quick" ]; then
  start_server "sqlite:$WORK/rank.sqlite3"
  start_nginx 1000000 "$SERVER_PORT"
  read -r rps _ _ _ failed status total <<<"$(load "https://127.0.0.1:$NGINX_PORT/" 16 2000 50 2)"
  echo "through nginx (TLS): $total requests, $rps/s, $failed failed, $status refused"
  [ "$total" -gt 0 ] && [ "$failed" -eq 0 ] && [ "$status" -eq 0 ] || exit 1
  # The shipped limits: one address past its rate and burst gets 429.
  start_nginx 20 "$SERVER_PORT"
  read -r _ _ _ _ failed status total <<<"$(load "https://127.0.0.1:$NGINX_PORT/" 4 2000 0 1)"
  echo "one address at full speed through the shipped rate limit: $total requests, $status refused"
  [ "$failed" -eq 0 ] && [ "$status" -gt 0 ] && [ "$((total - status))" -ge 40 ] || exit 1
  echo "1 passed, 0 failed"
  exit 0
fi

DOC="${SKIFFRUN_LOAD_DOC:-docs/performance.md}"
LOAD_AT_START=$(cut -d' ' -f1-3 /proc/loadavg)
exec 4>&1 >"$WORK/rows.md"  # the tables, until the section is put together below
echo "| store, members, load, connections | requests/s | p50 / p99 / p99.9 | failed |"
echo "|---|---|---|---|"
HOSTILE=""
REDIS_PORT=$(start_redis "${REDIS_CPUS[0]}")
for store in ${SKIFFRUN_LOAD_STORES-sqlite redis}; do
  for members in 10000 1000000; do
    if [ "$store" = sqlite ]; then
      rm -f "$WORK"/rank.sqlite3*
      store_url="sqlite:$WORK/rank.sqlite3"
    else
      redis-cli -p "$REDIS_PORT" flushall >/dev/null
      store_url="redis://127.0.0.1:$REDIS_PORT"
    fi
    "$BENCH" seed "$store_url" "$members"
    start_server "$store_url"
    for load_kind in "reports 100" "lists 0" "mix 10"; do
      read -r name percent <<<"$load_kind"
      for connections in 16 256 1000; do
        row "$store, $members, $name, $connections" \
            "$(load "http://127.0.0.1:$SERVER_PORT/" "$connections" "$members" "$percent")"
      done
    done
    if [ "$store" = sqlite ] && [ "$members" = 10000 ]; then
      start_nginx 1000000 "$SERVER_PORT"
      for connections in 16 256 1000; do
        row "sqlite via nginx (TLS), $members, mix, $connections" \
            "$(load "https://127.0.0.1:$NGINX_PORT/" "$connections" "$members" 10)"
      done
      HOSTILE=$("$BENCH" hostile "$SERVER_PORT")
    fi
  done
done
stop_server

# Reports on one node against a three-master cluster (the board in 12 shards), same cores
# per node.
CLUSTER_PORTS=()
for cpu in "${REDIS_CPUS[@]}"; do
  CLUSTER_PORTS+=("$(start_redis "$cpu" --cluster-enabled yes --cluster-config-file nodes.conf)")
done
cluster_nodes=()
for port in "${CLUSTER_PORTS[@]}"; do cluster_nodes+=("127.0.0.1:$port"); done
redis-cli --cluster create "${cluster_nodes[@]}" --cluster-yes >/dev/null
for _ in $(seq 200); do
  redis-cli -p "${CLUSTER_PORTS[0]}" cluster info | grep -q cluster_state:ok && break
  sleep 0.1
done
sleep 1
for target in "one node|redis://127.0.0.1:$REDIS_PORT" \
              "cluster of 3|redis://127.0.0.1:${CLUSTER_PORTS[0]}?shards=12"; do
  label=${target%%|*}
  store_url=${target#*|}
  "$BENCH" seed "$store_url" 10000
  start_server "$store_url"
  row "redis $label, 10000, reports, 256" \
      "$(load "http://127.0.0.1:$SERVER_PORT/" 256 10000 100)"
done
echo
echo "$HOSTILE"
exec >&4 4>&-

python3 - "$WORK/rows.md" "$LOAD_AT_START" "$(cut -d' ' -f1-3 /proc/loadavg)" \
  "$(git rev-parse --short HEAD 2>/dev/null || echo unknown)" "$SERVER_CPUS" "$WRK_CPUS" \
  "$WRK_THREADS" "$SECONDS_PER_RUN" >"$WORK/section.md" <<'PY'
import datetime, re, sys
rows_file, load_start, load_end, commit, server_cpus, wrk_cpus, wrk_threads, seconds = sys.argv[1:]
text = open(rows_file).read()
rows = {}
for line in text.splitlines():
    cells = [c.strip() for c in line.strip("|").split("|")]
    if len(cells) == 4 and re.match(r"^\d+$", cells[1]):
        rows[cells[0]] = (int(cells[1]), cells[2], int(cells[3]))

def p99(latency):
    return float(latency.split(" / ")[1])

def budget(label, name, rate_goal):
    got = rows.get(name)
    if got is None:
        return f"| {label} | not measured | — |"
    rate, latency, failed = got
    ok = rate >= rate_goal and p99(latency) <= 20 and failed == 0
    return (f"| {label} | {rate:,} requests/s, p99 {p99(latency):.2f} ms, {failed} failed | "
            f"{'within' if ok else '**not met**'} |")

verdicts = [
    budget("256 connections, mix: p99 ≤ 20 ms, ≥ 50,000 requests/s (Redis)", "redis, 10000, mix, 256", 50000),
    budget("256 connections, mix: p99 ≤ 20 ms, ≥ 20,000 requests/s (SQLite)", "sqlite, 10000, mix, 256", 20000),
]
million = rows.get("sqlite, 1000000, mix, 256")
if million:
    verdicts.append(f"| 1 M members, SQLite mix ≥ 10,000 requests/s | {million[0]:,} requests/s at 256 "
                    f"connections | {'within' if million[0] >= 10000 else '**not met**'} |")
one, three = rows.get("redis one node, 10000, reports, 256"), rows.get("redis cluster of 3, 10000, reports, 256")
if one and three:
    verdicts.append(f"| a three-node cluster serves ≥ 2x one node's reports | one node {one[0]:,}, "
                    f"cluster of 3 {three[0]:,} reports/s through one 4-core front | "
                    f"{'within' if three[0] >= 2 * one[0] else '**not met**'} |")
tables, _, hostile = text.partition("\n\n")
print(f"""Written by `tools/server_load.sh` ({datetime.date.today()}, commit {commit}): skiffrun-server
pinned to cores {server_cpus} (`taskset`, `--threads 4`), redis-server on its own core, wrk on
cores {wrk_cpus} (`-t {wrk_threads}`, {seconds} s a run, `tools/server_load.lua`: random members of a
board seeded with 10,000 or 1,000,000 members; reports, lists of 100 and a 90/10 list/report
mix). Load average {load_start} at the start, {load_end} at the end: on a shared machine the
"server cores" are not the server's own, and these rates fall with the load.

{tables}

{hostile.strip()}

| budget | measured | |
|---|---|---|
{chr(10).join(verdicts)}""")
PY
cat "$WORK/section.md"
if [ "$DOC" != "-" ]; then
  python3 tools/reliability_doc.py server-load "$DOC" <"$WORK/section.md"
  echo "wrote its section of $DOC" >&2
fi
