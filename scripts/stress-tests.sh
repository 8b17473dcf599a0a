#!/usr/bin/env bash
# The plain test suite on a machine kept busy: one busy loop per core, and ctest running four
# tests per core, three rounds in a row. Fails when any round fails. Builds build/ (or reuses it).
#   scripts/stress-tests.sh            (TP_STRESS_ROUNDS=3, TP_STRESS_BUSY_SECONDS=3600)
set -euo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc)
rounds=${TP_STRESS_ROUNDS:-3}
# Each busy loop ends by itself after this long, should this script be killed before it ends them.
busy_seconds=${TP_STRESS_BUSY_SECONDS:-3600}

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
fi
cmake --build build -j"$cores"

busy=()
stop_busy() {
  for pid in "${busy[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
}
trap stop_busy EXIT
for _ in $(seq "$cores"); do
  bash -c 'end=$((SECONDS + $1)); while [ "$SECONDS" -lt "$end" ]; do :; done' busy "$busy_seconds" &
  busy+=("$!")
done

export QT_QPA_PLATFORM=offscreen
# The embedded browser's sandbox cannot run as root; switch it off only then.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

failed=0
for round in $(seq "$rounds"); do
  echo "== round $round of $rounds: ctest -j$((4 * cores)) beside $cores busy loops"
  if ! (cd build && ctest --output-on-failure -j"$((4 * cores))" --timeout 300); then
    echo "== round $round failed"
    failed=1
  fi
done
exit "$failed"
