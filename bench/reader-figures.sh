#!/usr/bin/env bash
# The README's reader and fetch figures, as a reader can reproduce them: builds the page benchmarks
# in Release, runs them in several sessions (separate processes, one after the other), takes each
# session's medians, and prints the median over the sessions with their spread (lowest-highest).
#
#   bench/reader-figures.sh [SESSIONS]      (default 5)
#
# BUILD_DIR (default build-release) is the Release build folder. Ratios are taken within one
# session (both sides measured in the same process, moments apart), then summarised.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-release}"
sessions="${1:-5}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target bench_pages bench_game_data >/dev/null

export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for s in $(seq "$sessions"); do
  "$build/bench/bench_pages" --benchmark_filter='PageToText|FetchPage/1048576|FetchMinimalQnamText/1048576' \
    --benchmark_repetitions=7 --benchmark_report_aggregates_only=true --benchmark_format=json >"$out/pages-$s.json" 2>/dev/null
  "$build/bench/bench_game_data" --benchmark_filter='ItemPricerReadAndList200Rows' \
    --benchmark_repetitions=7 --benchmark_report_aggregates_only=true --benchmark_format=json >"$out/data-$s.json" 2>/dev/null
done

python3 - "$out" "$sessions" <<'EOF'
import json, statistics, sys
out, sessions = sys.argv[1], int(sys.argv[2])

def medians(path):
    runs = json.load(open(path))["benchmarks"]
    return {b["run_name"]: b["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
            for b in runs if b.get("aggregate_name") == "median"}

rows = {"page bytes to text, against Qt's Latin-1": [],
        "a 1 MB page fetched, against a minimal QNetworkAccessManager fetch (to text)": [],
        "a 200-row price page read and listed (ms)": []}
for s in range(1, sessions + 1):
    p, d = medians(f"{out}/pages-{s}.json"), medians(f"{out}/data-{s}.json")
    keys = list(rows)
    rows[keys[0]].append(p["BM_PageToText/fromAnsi"] / p["BM_PageToText/fromLatin1"])
    rows[keys[1]].append(p["BM_FetchPage/1048576/real_time"] / p["BM_FetchMinimalQnamText/1048576/real_time"])
    rows[keys[2]].append(d["BM_ItemPricerReadAndList200Rows"] / 1000)

print(f"{sessions} sessions, 7 repetitions each; median over the sessions (lowest-highest session):")
for name, values in rows.items():
    unit = "" if name.endswith("(ms)") else "x"
    print(f"  {name}: {statistics.median(values):.2f}{unit} ({min(values):.2f}-{max(values):.2f}{unit})")
EOF
