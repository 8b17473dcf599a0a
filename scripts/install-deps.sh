#!/usr/bin/env bash
# Installs the Debian packages a task needs, when any is missing (apt-get, through sudo when not
# root).
#
#   scripts/install-deps.sh run    what building the program and running it need (run.sh)
#   scripts/install-deps.sh test   that and what the tests, the benchmarks, the sanitizer build and
#                                  the fuzz targets need (test.sh)
set -euo pipefail

# Building and running: the compiler and build tools, Qt with its web engine, the libraries the
# program links, and the program's font.
run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-webengine-dev libqt6opengl6-dev
  libgif-dev libxrandr-dev libx11-dev libfontconfig-dev libcurl4-openssl-dev
  fonts-dejavu-core
)
# Testing: GoogleTest and Google Benchmark, an X server for the tests that need a real display
# with Mesa's software OpenGL for it (the main window draws through OpenGL there), python3 for
# bench/figures.sh, zlib for the compressed replies the tests serve, and for the sanitizer build
# and the fuzz targets clang with its sanitizer and libFuzzer runtimes and the symbolizer for
# readable reports.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb libgl1-mesa-dri python3 zlib1g-dev
  clang libclang-rt-14-dev llvm-14
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

# One query for every package; a package never installed is not listed at all.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/ install ok installed$/ {print $1}' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
