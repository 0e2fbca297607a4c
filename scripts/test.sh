#!/usr/bin/env bash
# Sets up, builds and runs every test: a normal build, a clang build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build running the same tests, then the formatting check.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="$(nproc 2>/dev/null || echo 2)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$root/scripts/setup.sh"

echo "== normal build =="
"$root/scripts/build.sh" "$root/build" -DHARDPOINT_APP=ON -DHARDPOINT_BENCH=ON
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== benchmarks (short runs; each prints ours/raw ratios) =="
for b in "$root"/build/bench/bench_*; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.05
done

echo "== clang build =="
# A second compiler catches what GCC lets through (and the other way round); no benchmarks, to keep the
# whole command well inside CI's time.
CXX=clang++ "$root/scripts/build.sh" "$root/build-clang" -DHARDPOINT_APP=ON -DHARDPOINT_BENCH=OFF
ctest --test-dir "$root/build-clang" --output-on-failure -j "$jobs"

echo "== fuzzers (the save and preference readers, a short run each) =="
CXX=clang++ "$root/scripts/build.sh" "$root/build-fuzz" -DHARDPOINT_FUZZ=ON
ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$jobs"

echo "== sanitizer build (ASan + UBSan) =="
HARDPOINT_BUILD_TYPE=Debug "$root/scripts/build.sh" "$root/build-asan" -DHARDPOINT_SANITIZE=ON \
  -DHARDPOINT_APP=ON -DHARDPOINT_BENCH=OFF
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

echo "== formatting =="
"$root/scripts/check-format.sh"
echo "all checks passed"
