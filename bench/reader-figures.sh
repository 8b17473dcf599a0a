#!/usr/bin/env bash
# The README's reader and fetch figures, as a reader can reproduce them: builds the page benchmarks
# in Release, runs them in several sessions (separate processes, one after the other), takes each
# session's medians, and prints the median over the sessions with their spread (lowest-highest).
#
#   bench/reader-figures.sh [SESSIONS]      (default 5)
#
# BUILD_DIR (default build-release) is the Release build folder. Ratios are taken within one
# session (each side in a process of its own, moments apart), then summarised.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-release}"
sessions="${1:-5}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target bench_pages bench_game_data >/dev/null

export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Each compared benchmark in a process of its own: what ran before it in the same process (the
# heap's layout, connections kept) would otherwise weigh on one side of a ratio and not the other.
run() { # name program filter
  "$build/bench/$2" --benchmark_filter="$3" --benchmark_repetitions=7 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$out/$1-$s.json" 2>/dev/null
}
for s in $(seq "$sessions"); do
  run toText bench_pages '^BM_PageToText/fromAnsi$'
  run latin1 bench_pages '^BM_PageToText/fromLatin1$'
  run fetch bench_pages '^BM_FetchPage/1048576'
  run minimal bench_pages '^BM_FetchMinimalQnamText/1048576'
  run pricer bench_game_data '^BM_ItemPricerReadAndList200Rows$'
done

python3 - "$out" "$sessions" <<'EOF'
import json, statistics, sys
out, sessions = sys.argv[1], int(sys.argv[2])

def median(name, s):
    runs = json.load(open(f"{out}/{name}-{s}.json"))["benchmarks"]
    [b] = [b for b in runs if b.get("aggregate_name") == "median"]
    return b["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]

rows = {"page bytes to text, against Qt's Latin-1": ("toText", "latin1"),
        "a 1 MB page fetched, against a minimal QNetworkAccessManager fetch (to text)": ("fetch", "minimal"),
        "a 200-row price page read and listed (ms)": ("pricer", None)}
values = {name: [] for name in rows}
for s in range(1, sessions + 1):
    for name, (a, b) in rows.items():
        values[name].append(median(a, s) / median(b, s) if b else median(a, s) / 1000)

print(f"{sessions} sessions, 7 repetitions each; median over the sessions (lowest-highest session):")
for name, v in values.items():
    unit = "" if name.endswith("(ms)") else "x"
    print(f"  {name}: {statistics.median(v):.2f}{unit} ({min(v):.2f}-{max(v):.2f}{unit})")
EOF
