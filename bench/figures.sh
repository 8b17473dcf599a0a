#!/usr/bin/env bash
# The README's performance rows, measured as the README says and printed as its rows. Builds the
# program and the benchmarks in Release, then:
#
#   benchmark rows   each row's Google Benchmark program, filter and 9 repetitions, in RUNS
#                    processes one after the other, each pinned to one core; a ratio's two sides
#                    run in the same process, their repetitions in random order, and each process
#                    gives the ratio of its two medians
#   start-up rows    bench/startup.sh --rounds 5 (and with --latency-ms 100, and with
#                    --silent-hosts), STARTUP_RUNS times; each run gives the medians of its five
#                    rounds
#   download row     bench_download_memory, STARTUP_RUNS times; each run gives, for each path, the
#                    median of five fresh processes
#
# Each row prints the median over the runs and, in brackets, the lowest and highest run.
#
#   bench/figures.sh [--runs RUNS] [--startup-runs STARTUP_RUNS] [--only benchmarks|startup|download]
#
# RUNS defaults to 5, STARTUP_RUNS to 3 (the start-up rows take about 5 minutes a run).
# BUILD_DIR (default build-release) is the Release build folder; TP_BENCH_CORE (default the last
# core this script may run on) is the core the benchmark rows are pinned to. Needs python3,
# Google Benchmark, GoogleTest and Xvfb (scripts/install-deps.sh test installs them). The builds
# (here and in bench/startup.sh) are `cmake --build` without -j: CMAKE_BUILD_PARALLEL_LEVEL=N in
# the environment limits them to N jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-release}"
runs=5
startup_runs=3
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --startup-runs) startup_runs="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--startup-runs N] [--only benchmarks|startup|download]" >&2; exit 2 ;;
  esac
done
wanted() { [ -z "$only" ] || [ "$only" = "$1" ]; }
core="${TP_BENCH_CORE:-$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target tavrola-portable bench_pages bench_game_data bench_download_memory \
  startup_bench startup_bare_widget startup_bare_webview >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

# One row's benchmark processes: name, program, filter; the JSON of each run in $out/<name>-<run>.json.
bench_runs() {
  for r in $(seq "$runs"); do
    taskset -c "$core" "$build/bench/$2" --benchmark_filter="$3" --benchmark_repetitions=9 \
      --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
      --benchmark_format=json >"$out/$1-$r.json" 2>/dev/null
  done
}

if wanted benchmarks; then
  bench_runs worlds bench_game_data '^BM_WorldListAllWorlds$'
  bench_runs pricer bench_game_data '^BM_ItemPricerReadAndList200Rows$'
  bench_runs search bench_game_data '^BM_ItemPricerSearch200Rows/real_time$'
  bench_runs toText bench_pages '^BM_PageToText/(fromAnsi|fromLatin1)$'
  bench_runs fetch bench_pages '^BM_(FetchPage|FetchMinimalCurlText|FetchMinimalQnamText)/1048576/real_time$'
  bench_runs page37 bench_pages '^BM_FetchPage/37888/real_time$'
fi
if wanted startup; then
  for r in $(seq "$startup_runs"); do
    bench/startup.sh --rounds 5 >"$out/startup-$r.txt" 2>/dev/null
    bench/startup.sh --rounds 5 --latency-ms 100 >"$out/latency-$r.txt" 2>/dev/null
    bench/startup.sh --rounds 5 --silent-hosts >"$out/silent-$r.txt" 2>/dev/null
  done
fi
if wanted download; then
  for r in $(seq "$startup_runs"); do
    "$build/bench/bench_download_memory" --benchmark_format=json >"$out/download-$r.json" 2>/dev/null
  done
fi

python3 - "$out" "$runs" "$startup_runs" "$core" <<'PY'
import glob, json, re, statistics, sys
out, runs, startup_runs, core = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]

def medians(path):
    """Each benchmark's median real time in microseconds, and its counters, from one run."""
    found = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            found[b["run_name"]] = b
    return found

def us(b):
    return b["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[b["time_unit"]]

def row(name, values, unit, digits=2):
    if not values:
        return
    f = lambda v: f"{v:.{digits}f}"
    span = " to " if min(values) < 0 else "-"
    print(f"| {name} | {f(statistics.median(values))}{unit} ({f(min(values))}{span}{f(max(values))}) |")

def bench(name, run_name, scale):
    return [us(medians(p)[run_name]) / scale for p in sorted(glob.glob(f"{out}/{name}-*.json"))]

def ratio(name, a, b):
    return [us(m[a]) / us(m[b]) for m in (medians(p) for p in sorted(glob.glob(f"{out}/{name}-*.json")))]

if glob.glob(f"{out}/worlds-*.json"):
    print(f"Benchmark rows: {runs} runs, each one process on core {core}, 9 repetitions")
    row("all 159 worlds read from a list page", bench("worlds", "BM_WorldListAllWorlds", 1), " us", 0)
    row("a 200-row price page read and listed", bench("pricer", "BM_ItemPricerReadAndList200Rows", 1000), " ms")
    row("an item-pricer search of 200 rows (fetch, read, list)", bench("search", "BM_ItemPricerSearch200Rows/real_time", 1000), " ms")
    row("a 1 MiB page's bytes to text, against Qt's Latin-1", ratio("toText", "BM_PageToText/fromAnsi", "BM_PageToText/fromLatin1"), "x")
    row("a 1 MiB page fetched, against a minimal libcurl fetch (to text)",
        ratio("fetch", "BM_FetchPage/1048576/real_time", "BM_FetchMinimalCurlText/1048576/real_time"), "x")
    row("a 1 MiB page fetched, against a minimal QNetworkAccessManager fetch (to text)",
        ratio("fetch", "BM_FetchPage/1048576/real_time", "BM_FetchMinimalQnamText/1048576/real_time"), "x")
    row("a 37 KiB page fetched from the tests' fixture server", bench("page37", "BM_FetchPage/37888/real_time", 1000), " ms")

def startup(kind, pattern):
    values = []
    for p in sorted(glob.glob(f"{out}/{kind}-*.txt")):
        m = re.search(pattern, open(p).read(), re.M)
        if m:
            values.append(float(m.group(1)))
    return values

if glob.glob(f"{out}/startup-*.txt"):
    print(f"Start-up rows: {startup_runs} runs of bench/startup.sh --rounds 5, each the medians of its 5 rounds")
    row("main window mapped, against a bare Qt widget window", startup("startup", r"^  mapped / bare widget:\s+([\d.]+)x"), "x")
    row("first window (the splash) mapped, against a bare Qt widget window", startup("startup", r"^  first window / bare widget:\s+([\d.]+)x"), "x")
    row("main window mapped, against a bare Qt web view", startup("startup", r"^  mapped / bare web view:\s+([\d.]+)x"), "x")
    row("main window mapped with every web host 100 ms away",
        startup("latency", r"^program\s+[\d.]+\s+([\d.]+)\s"), " ms", 0)
    row("main window mapped with every web host silent (connection taken, never answered)",
        startup("silent", r"^program\s+[\d.]+\s+([\d.]+)\s"), " ms", 0)
    row("resident memory 10 s after start, against the bare web view", startup("startup", r"^  resident - bare web view:\s+([-+\d.]+) MiB"), " MiB", 1)

if glob.glob(f"{out}/download-*.json"):
    print(f"Download row: {startup_runs} runs of bench_download_memory, each the median of 5 processes per path")
    paths = ["picture", "file", "installer"]
    per = {p: [] for p in paths}
    for f in sorted(glob.glob(f"{out}/download-*.json")):
        m = medians(f)
        for p in paths:
            [b] = [b for n, b in m.items() if n.startswith(f"BM_DownloadPeakMemory/{p}/")]
            per[p].append(b["peak_MiB"])
    for p in paths:
        row(f"peak memory added by a 300 MiB download: {p}", per[p], " MiB", 1)
PY
