#!/usr/bin/env bash
# Start-up benchmark: builds the program and the measuring tool in Release, starts a private Xvfb
# and measures the program's start (main window mapped, resident memory 10 s after start) beside
# a bare Qt widget window and a bare Qt web view. Takes about half a minute per round.
#
#   bench/startup.sh [--rounds N] [--latency-ms MS | --silent-hosts] [--program OTHER_BUILD/tavrola-portable ...]
#
# --latency-ms MS: every web host answers that much later. --silent-hosts: the program's web hosts
# take the connection and never answer (the start-up's waits end at its deadline).
# BUILD_DIR (default build-release) is the Release build folder. A further --program runs another
# build of the program beside this one (for example the previous version's).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-release}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target tavrola-portable startup_bench startup_bare_widget startup_bare_webview

# A display number nobody uses.
display=""
for n in $(seq 60 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

DISPLAY="$display" "$build/bench/startup_bench" --program "$build/tavrola-portable" "$@"
