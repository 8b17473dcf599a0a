#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
# The embedded browser's sandbox cannot run as root; switch it off only then.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 300)

# The same tests and the fuzz targets under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# second build folder (TP_SKIP_SANITIZERS=1 skips it on a developer's machine).
if [ "${TP_SKIP_SANITIZERS:-0}" != 1 ]; then
  scripts/sanitizer-ci.sh
fi
