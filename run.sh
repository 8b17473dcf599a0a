#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_BUILD_TESTS=OFF
cmake --build build-release -j"$(nproc)"

# The embedded browser's sandbox cannot run as root; switch it off only then.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec build-release/tavrola-portable "$@"
