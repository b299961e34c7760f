#!/usr/bin/env bash
# The whole performance report: builds the release preset, runs every measurement (headless
# whole game, the run benchmarks, start-up, memory, the window run on software GL, the reference
# server under load) and writes them, each figure beside its budget and the machine it ran on,
# into its own section of docs/performance.md; the wrk section below it is tools/server_load.sh's
# and is left as it is.
#   tools/measure_all.sh [output]   (default docs/performance.md; a new file gets both sections)
set -euo pipefail
# shellcheck source=tools/lib/usage.sh
. "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
cd "$(dirname "$0")/.."
output="${1:-docs/performance.md}"
./tools/build.sh release >/dev/null
binary=build/release/skiffrun
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "machine" >&2
{
    echo "cores=$(nproc --all)"
    echo "allowed=$(nproc)"
    echo "cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -n 1)"
    echo "load=$(cut -d ' ' -f 1-3 /proc/loadavg)"
    echo "commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
    echo "date=$(date -u +%Y-%m-%d)"
} >"$work/machine.txt"

echo "headless session (15,000 frames, best of 5), data folder on disk and on tmpfs" >&2
./tools/measure_session.sh release 15000 5 >"$work/session.txt"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    DATA_ROOT=/dev/shm ./tools/measure_session.sh release 15000 5 >"$work/session_tmpfs.txt"
else
    cp "$work/session.txt" "$work/session_tmpfs.txt"
fi

# Start-up headless: the process runs up to the first lobby frame of the event log and exits.
echo "headless start-up" >&2
rm -rf "$work/data"
"$binary" --headless --bot perfect --seed 1 --frames 200 --data-dir "$work/data" \
    --events "$work/boot.jsonl" 2>/dev/null
lobby_frame="$(python3 -c '
import json, sys
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["event"] == "state" and e.get("state") == "kReady":
        print(e["frame"]); break
' "$work/boot.jsonl")"
for _ in 1 2 3 4 5; do
    rm -rf "$work/data"
    /usr/bin/time -f "%e %M" -a -o "$work/startup.txt" \
        "$binary" --headless --bot perfect --seed 1 --frames "$lobby_frame" \
        --data-dir "$work/data" 2>/dev/null
done

echo "benchmarks: run frame and whole run" >&2
build/release/bench/skiffrun_bench --benchmark_filter='BM_RunFrame|BM_WholeRun' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$work/bench.json" 2>/dev/null

echo "benchmarks: HTTPS requests, connection new or kept" >&2
build/release/bench/skiffrun_bench --benchmark_filter='BM_HttpsTransfer' \
    --benchmark_format=json >"$work/https.json" 2>/dev/null

echo "window run (720x1280, software GL)" >&2
./tools/measure_window.sh release 700 720x1280 >"$work/window.txt"

echo "reference server under load" >&2
./tools/server_load.sh both 16 >"$work/server.txt"

echo "web page in headless chromium (412x915 at 2.6, software WebGL)" >&2
./tools/measure_web.sh >"$work/web.txt"

python3 - "$work" "$output" "$lobby_frame" <<'PY'
import json, pathlib, re, statistics, sys

work, output, lobby_frame = sys.argv[1], sys.argv[2], int(sys.argv[3])
read = lambda name: open(f"{work}/{name}").read()
machine = dict(l.split("=", 1) for l in read("machine.txt").splitlines())
session, window, server = read("session.txt"), read("window.txt"), read("server.txt")
session_tmpfs = read("session_tmpfs.txt")

def grab(pattern, text):
    m = re.search(pattern, text)
    if not m:
        sys.exit(f"measure_all: '{pattern}' not found in:\n{text}")
    return m.groups()

def session_figures(text):
    wall, times = map(float, grab(r"wall time: ([\d.]+) s .*?; (\d+)x real time", text))
    cpu, cpu_times = map(float, grab(r"CPU time: ([\d.]+) s user\+sys  \((\d+)x real time", text))
    fs = grab(r"data folder: (\S+) at", text)[0]
    return wall, times, cpu, cpu_times, fs

disk = session_figures(session)
tmpfs = session_figures(session_tmpfs)
runs = int(grab(r"runs played: (\d+)", session)[0])
session_mb = int(grab(r"peak RSS: (\d+) MB", session)[0])
startup = [l.split() for l in read("startup.txt").splitlines() if l.strip()]
startup_s = min(float(w) for w, _ in startup)
startup_mb = max(int(kb) for _, kb in startup) / 1024

bench = {b["name"]: b for b in json.loads(read("bench.json"))["benchmarks"]
         if b.get("aggregate_name") == "median"}
def bench_row(name):
    b = bench[name + "_median"]
    return b["real_time"], b["cpu_time"], b["time_unit"], b.get("frames")

run_frame = bench_row("BM_RunFrame")
https = {b["name"].split("/")[0]: b for b in json.loads(read("https.json"))["benchmarks"]}
https_fresh = https["BM_HttpsTransferFreshConnection"]
https_kept = https["BM_HttpsTransferKeptConnection"]
whole_perfect = bench_row("BM_WholeRun/0")
whole_ok = bench_row("BM_WholeRun/1")

w_wall = float(grab(r"([\d.]+) ms wall per frame", window)[0])
w_cpu, w_p90 = map(float, grab(r"CPU per run frame: median ([\d.]+) ms, p90 ([\d.]+) ms", window))
w_first = float(grab(r"first frame \(the boot scene\) presented (\d+) ms", window)[0])
w_lobby_frame, w_lobby = map(int, grab(r"first lobby frame \(frame (\d+)\) presented (\d+) ms", window))
w_lobby_budget = w_lobby_frame * 20 + 1000  # the boot waits 1.5 s of game time by design
w_mb = int(grab(r"peak RSS: (\d+) MB", window)[0])
w_calls, w_calls_max = map(int, grab(r"draw calls per run frame: median (\d+), max (\d+)", window))
gl = window.splitlines()[0] if "OpenGL" in window.splitlines()[0] else "OpenGL (renderer not logged)"

server_rows = [l for l in server.splitlines() if l.startswith("| SQLite") or l.startswith("| Redis")]
def server_rate(store):
    for row in server_rows:
        cells = [c.strip() for c in row.strip("|").split("|")]
        if cells[0] == store:
            return float(cells[4]), cells[5], cells[6]
    return None

def verdict(ok):
    return "within" if ok else "**over**"

rows = []
def row(figure, measured, budget, ok):
    rows.append(f"| {figure} | {measured} | {budget} | {verdict(ok)} |")

for where, (wall, times, cpu, cpu_times, fs) in (("tmpfs", tmpfs), ("disk", disk)):
    row(f"headless whole game, 15,000 frames, perfect player, data folder on {fs}",
        f"{times:,.0f}x real time ({wall:.2f} s wall for 300 s of play, {runs} runs; "
        f"CPU {cpu:.2f} s, {cpu_times:,.0f}x)", "1,000x real time", times >= 1000)
row("run frame (bench `BM_RunFrame`, median)", f"{run_frame[0]:.1f} µs", "20 µs (1,000x at 50 fps)",
    run_frame[0] <= 20)
for label, b in (("perfect", whole_perfect), ("ok", whole_ok)):
    frames = int(b[3]) if b[3] else 0
    budget_ms = frames * 0.02
    row(f"whole run, {label} taps (bench `BM_WholeRun`, median)",
        f"{b[0]:.1f} ms for {frames} frames", f"{budget_ms:.0f} ms (20 µs a frame)",
        b[0] <= budget_ms)
row("start-up to the first lobby frame, headless", f"{startup_s * 1000:.0f} ms "
    f"(process start to exit after frame {lobby_frame})", "1,000 ms", startup_s <= 1.0)
row("start-up to the first frame (boot scene), window", f"{w_first:.0f} ms", "1,000 ms",
    w_first <= 1000)
row("start-up to the first lobby frame, window", f"{w_lobby} ms",
    f"{w_lobby_budget:,} ms (the boot's {w_lobby_frame} frames at 50 fps, then 1,000 ms)",
    w_lobby <= w_lobby_budget)
row("peak memory, headless (15,000 frames)", f"{session_mb} MB", "60 MB", session_mb <= 60)
row("peak memory, window", f"{w_mb} MB", "150 MB", w_mb <= 150)
row("window run frame CPU (median, all threads)", f"{w_cpu:.1f} ms (p90 {w_p90:.1f} ms)", "12 ms",
    w_cpu <= 12)
row("window frame wall time (mean)", f"{w_wall:.1f} ms", "20 ms (50 fps)", w_wall <= 20)
row("HTTPS request, longest single poll, connection kept (bench `BM_HttpsTransferKeptConnection`)",
    f"{https_kept['longest_poll_ms']:.1f} ms ({https_kept['poll_ms_per_transfer']:.1f} ms of "
    "polling per request)", "no frame over budget (20 ms)", https_kept["longest_poll_ms"] <= 20)
row("draw calls per run frame", f"median {w_calls}, max {w_calls_max}", "about 100",
    w_calls_max <= 100)
for store, goal in (("SQLite", 5000), ("Redis", 20000)):
    got = server_rate(store)
    if got is None:
        rows.append(f"| server throughput, {store} | not measured | {goal:,} requests/s | — |")
        continue
    rate, report, listing = got
    row(f"server throughput, {store}, 16 clients", f"{rate:,.0f} requests/s", f"{goal:,} requests/s",
        rate >= goal)
    rows.append(f"| server latency, {store}: report p50 / p99, list p50 / p99 | {report}; {listing} "
                "| — | — |")

web = dict(l.split("=", 1) for l in read("web.txt").splitlines() if "=" in l)
web_mb = int(web["gzip_bytes"]) / 1e6
web_boot, web_lobby = int(web["boot_ms"]), int(web["lobby_ms"])
web_lobby_budget = lobby_frame * 20 + 1000
web_frame, web_p90 = float(web["game_frame_median_ms"]), float(web["game_frame_p90_ms"])
native_frame = float(web["native_frame_ms"])
web_memory = int(web["memory_bytes"]) / (1 << 20)
row("web page download (gzip: page, script, wasm, packaged resources)", f"{web_mb:.1f} MB", "8 MB",
    web_mb <= 8)
row("web: navigation to the first frame (boot scene)", f"{web_boot} ms", "—", True)
row("web: navigation to the first lobby frame", f"{web_lobby} ms",
    f"{web_lobby_budget:,} ms (the boot's {lobby_frame} frames at 50 fps, then 1,000 ms)",
    web_lobby <= web_lobby_budget)
row("web: peak wasm memory", f"{web_memory:.0f} MB", "256 MB", web_memory <= 256)
row("web: the game's own frame, less the backend's events, canvas and drawing (median)",
    f"{web_frame:.3f} ms (p90 {web_p90:.3f} ms; backend {float(web['backend_median_ms']):.1f} ms)",
    f"{3 * native_frame:.3f} ms (3x the native headless frame, {native_frame:.3f} ms)",
    web_frame <= 3 * native_frame)
rows.append(f"| web: frames per second in headless chromium (lobby, real-time frames) | "
            f"{web['fps']} | — | — |")

text = f"""Written by `tools/measure_all.sh`; run it again to refresh every figure above the
server's wrk section, which `tools/server_load.sh` writes.

- Build: commit {machine['commit']}, {machine['date']}, release preset (RelWithDebInfo).
- Machine: {machine['cores']}-core {machine['cpu']}, {machine['allowed']} cores allowed to the
  measuring processes; load average {machine['load']} when it started. The machine is shared, so
  wall times (the window, the server) move by tens of per cent with the load; CPU times move less.

| figure | measured | budget | |
|---|---|---|---|
{chr(10).join(rows)}

How each is measured:

- Headless whole game: `tools/measure_session.sh`: the real binary, `--headless --bot perfect
  --frames 15000 --seed 1` on a fresh data folder, best wall and CPU (user+sys) time of five;
  real time is 15,000 frames at 50 fps, 300 s. Every save is written and synced; on tmpfs the
  syncs cost nothing, on a busy shared disk they can take longer than the game itself, so both
  are shown. The game's own work is the tmpfs figure.
- Run frame and whole run: `skiffrun_bench` (Google Benchmark, median of three repetitions): one
  simulated frame of a run in the real game code, and a new player's whole run from the first tap
  to the boat at rest. The frame budget is the headless goal's: 1,000x real time leaves 20 µs.
- Start-up headless: the real binary run up to the first frame of the lobby (event-log frame
  {lobby_frame}, where the state becomes `kReady`) and exiting, best of five; peak memory of those
  runs {startup_mb:.0f} MB.
- Window: `tools/measure_window.sh`: the perfect player's first run in a 720x1280 window on a
  private Xvfb with Mesa's software renderer; CPU per run frame counts every thread of the
  process, the software rasteriser's too, which is nearly all of it. Renderer: {gl}.
- Web: `tools/measure_web.sh`: the page from `tools/web.sh` in Debian's headless chromium
  (puppeteer-core), a 412x915 viewport at 2.6 device pixels per CSS pixel, WebGL 2 on
  SwiftShader (software). Download: every file of the page gzipped at level 9. Times from
  navigation: the page's own clock at the first frame and at the event log's `kReady` line.
  The game's frame: the perfect player's first run (`?seed=7&bot=perfect&fixed=1&frames=1500`),
  the time in the game's frame less the web backend's part (events, canvas, drawing calls),
  beside the native headless run of the
  same seed and frames (best of five, process start included). Frames per second: ten seconds
  of the lobby with the browser's own pacing; SwiftShader draws about 2.8 million pixels a
  frame here, which bounds it.
- HTTPS requests: `skiffrun_bench --benchmark_filter=BM_HttpsTransfer`: 40 POSTs in a row to a
  local HTTPS server with a certificate made for the run, trusted through Debian's
  {https_kept['ca_bundle_kib']:.0f} KiB CA bundle plus that certificate; each transfer polled
  once a millisecond as a frame would, the longest single poll kept, the run's first transfer
  (which reads the bundle once) left out. "Fresh" drops the kept connections and the CA store
  before each transfer, as when every transfer had handles of its own and libcurl, given both a
  bundle file and a certificate folder, kept no store: each HTTPS request then read the bundle
  inside one poll. "Kept" is the game now (one multi handle, the folder dropped so the store is
  kept; the local server closes a connection after 5 requests, so a fifth of them shake hands
  again, without reading the bundle):

| benchmark | longest poll | polling per request | wall per request |
|---|---|---|---|
| `BM_HttpsTransferFreshConnection` | {https_fresh['longest_poll_ms']:.1f} ms | {https_fresh['poll_ms_per_transfer']:.1f} ms | {https_fresh['real_time']:.0f} ms |
| `BM_HttpsTransferKeptConnection` | {https_kept['longest_poll_ms']:.1f} ms | {https_kept['poll_ms_per_transfer']:.1f} ms | {https_kept['real_time']:.0f} ms |

- Server: `tools/server_load.sh`: 100,000 best-score reports and 10,000 list queries from 16
  keep-alive clients on loopback, server and clients in one process; the full table:

{chr(10).join(l for l in server.splitlines() if l.startswith("|"))}
"""
sys.path.insert(0, "tools")
from reliability_doc import replace_section  # noqa: E402
doc = pathlib.Path(output)
if not doc.exists():
    doc.write_text("# Performance\n\n<!-- measure-all:begin -->\n<!-- measure-all:end -->\n\n"
                   "## Server under load (wrk)\n\n<!-- server-load:begin -->\n"
                   "<!-- server-load:end -->\n")
replace_section("measure-all", text, doc)
print(f"wrote its section of {output}")
PY
