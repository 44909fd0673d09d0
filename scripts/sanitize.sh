#!/usr/bin/env bash
# The match and actor tests (skills, bananas, whole matches) built and run under the address
# and undefined-behaviour sanitizers, in build-asan/ beside the normal build.
#
#   scripts/sanitize.sh [GTEST_FILTER]      e.g. scripts/sanitize.sh 'SkillsTest.*'
#
# Exits non-zero on a failed test or any sanitizer report.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="$top/build-asan"
filter="${1:-*}"
cpus="$(nproc 2>/dev/null || echo 2)"; [ "$cpus" -gt 4 ] && cpus=4
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRALLYHAWK_SANITIZE=ON -DRALLYHAWK_HOST=OFF \
  -DRALLYHAWK_BENCH=OFF -DRALLYHAWK_TESTS=ON >/dev/null
cmake --build "$build" -j "$cpus" --target test_match test_actors
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
for area in match actors; do
  "$build/tests/test_$area" --gtest_filter="$filter"
done
