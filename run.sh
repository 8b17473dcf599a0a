#!/usr/bin/env bash
# Starts the program: installs what building and running need when anything is missing, builds in
# Release what changed, and starts it. The program is a desktop program: without a display there
# is nothing to build for.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
run.sh: no display: neither DISPLAY nor WAYLAND_DISPLAY is set.
Tavrola Portable is a desktop program: it needs a graphical session (X11). Start run.sh in a
desktop's terminal, or, on a machine without a screen, under a virtual X server (package xvfb):
  xvfb-run -a ./run.sh
MSG
  exit 1
fi

scripts/install-deps.sh run
# Configured once; the build itself configures again when a CMakeLists.txt changes.
if [ ! -f build-release/build.ninja ]; then
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_BUILD_TESTS=OFF
fi
cmake --build build-release -j"$(nproc)" --target tavrola-portable

# The embedded browser's sandbox cannot run as root; switch it off only then.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec build-release/tavrola-portable "$@"
