#!/usr/bin/env bash
# The sanitizer run of CI (test.sh calls it after the plain build's tests): every test program
# and the fuzz targets built with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/, the tests run there, then each fuzz target for a bounded time from its seed
# corpus. Any sanitizer report, failed test or broken fuzz property fails the run.
#
#   TP_FUZZ_SECONDS   how long each fuzz target runs (default 20)
#   TP_FUZZ_SEED      libFuzzer's random seed (default 1: every run tries the same inputs in the same
#                     order, a slower machine fewer of them; 0 picks a new seed each run)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
fuzz_seconds=${TP_FUZZ_SECONDS:-20}
fuzz_seed=${TP_FUZZ_SEED:-1}
jobs=$(nproc)

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTP_SANITIZE=ON -DTP_FUZZ=ON
test_programs=(runtime_tests platform_tests core_tests skins_tests panels_tests main_window_tests
               tools_tests utilities_tests app_tests layers_tests resolver_tests)
fuzzers=()
for f in tests/fuzz/fuzz_*.cpp; do fuzzers+=("$(basename "$f" .cpp)"); done
cmake --build build-sanitize -j"$jobs" --target "${test_programs[@]}" "${fuzzers[@]}"

export QT_QPA_PLATFORM=offscreen
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
supp=$root/scripts/sanitizers
# Every report stops the program with a failure. Leaks are checked where the program's objects
# are freed before the end: the layers below the windows and the fuzz targets. In the window
# layers the test programs end with windows still waiting for their deferred deletion and Qt's
# own caches allocated, which LeakSanitizer reports as leaks; there leak checking is off.
asan_common="halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"

cd build-sanitize
# The tests that run the real embedded browser (in the test program, or in a probe it starts).
browser='GameBrowser\.|MenusTest\.ShortcutsWorkWithTheFocusInTheGameBrowser$|MainWindowOnScreen\.'
# The embedded browser's own test runs on its own: Chromium inside Qt WebEngine frees some of its
# objects through a base class of another size (new-delete-type-mismatch, no frame of ours),
# which only an option can switch off.
ASAN_OPTIONS="$asan_common:detect_leaks=0:new_delete_type_mismatch=0" \
  ctest -j"$jobs" --timeout 600 --output-on-failure -R "^($browser)"
# A fetch abandoned on its transfer timeout can leave its reply with Qt's network thread when the
# test program ends right after it (under load); Qt then drops those objects at exit, which
# LeakSanitizer reports. That test runs with the window layers, without leak checking.
abandoned='PageFetch\.ASilentServerIsAbandoned'
ASAN_OPTIONS="$asan_common:detect_leaks=1" \
  ctest -j"$jobs" --timeout 600 --output-on-failure -L '^(runtime|platform|core|layers)$' -E "^($browser|$abandoned)"
ASAN_OPTIONS="$asan_common:detect_leaks=0" \
  ctest -j"$jobs" --timeout 600 --output-on-failure -R "^$abandoned\$"
# The socket test that uses up every file descriptor runs in the plain build only: with no
# descriptor left the sanitizers' own runtime (symbolizer, type checks) misfires.
no_descriptors='CSocket\.ASocketThatCannotBeMadeRaisesTheReason$'
ASAN_OPTIONS="$asan_common:detect_leaks=0" \
  ctest -j"$jobs" --timeout 600 --output-on-failure -LE '^(runtime|platform|core|layers)$' -E "^($browser|$no_descriptors)"

# Each fuzz target from its seeds, new inputs in a scratch corpus (the committed seeds stay as
# they are). An input that runs longer than the timeout, or a property that does not hold,
# fails the run; the input is kept in fuzz-artifacts/.
mkdir -p fuzz-artifacts fuzz-logs
for f in "${fuzzers[@]}"; do
  work=$(mktemp -d)
  log=fuzz-logs/$f.log
  echo "== $f for ${fuzz_seconds}s"
  status=0
  ASAN_OPTIONS="$asan_common:detect_leaks=1" \
    "./tests/fuzz/$f" -max_total_time="$fuzz_seconds" -seed="$fuzz_seed" -timeout=10 -rss_limit_mb=2560 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="fuzz-artifacts/$f-" "$work" "$root/tests/fuzz/corpus/$f" >"$log" 2>&1 || status=$?
  rm -rf "$work"
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done )" "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 80 "$log"
    echo "fuzz target $f failed (status $status); its input is in build-sanitize/fuzz-artifacts/"
    exit 1
  fi
done
echo "Sanitizer tests and fuzz runs passed."
