#!/usr/bin/env bash
# The match and actor tests (skills, bananas, whole matches) built and run under the address
# and undefined-behaviour sanitizers, in build-asan/ beside the normal build; or, with
# --thread, the tests that hand work from one thread to another (the texture prefetch
# worker, the platform's "watched" report from the activity's thread, the game-thread queue)
# under the thread sanitizer, in build-tsan/.
#
#   scripts/sanitize.sh [GTEST_FILTER]            e.g. scripts/sanitize.sh 'SkillsTest.*'
#   scripts/sanitize.sh --thread [GTEST_FILTER]
#
# Exits non-zero on a failed test or any sanitizer report.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
cpus="$(nproc 2>/dev/null || echo 2)"; [ "$cpus" -gt 4 ] && cpus=4
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

if [ "${1:-}" = "--thread" ]; then
  shift
  build="$top/build-tsan"
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRALLYHAWK_SANITIZE_THREAD=ON -DRALLYHAWK_HOST=OFF \
    -DRALLYHAWK_BENCH=OFF -DRALLYHAWK_TESTS=ON -DRALLYHAWK_ANDROID_LIB=OFF >/dev/null
  # The build runs the content tool, built with the sanitizer like everything else; it draws
  # with cairo, whose internal atomics the sanitizer cannot see, and is not what this mode
  # checks: its reports are silenced for the build only.
  TSAN_OPTIONS="report_bugs=0" cmake --build "$build" -j "$cpus" --target test_engine_core test_engine_graphics test_app
  # A report fails the run (exit 66 from the sanitizer) even when every test passed.
  export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:exitcode=66:second_deadlock_stack=1}"
  # Each area with the tests of its threads: the queue, the prefetch worker, the report.
  "$build/tests/test_engine_core" --gtest_filter="${1:-GameThreadQueueTest.*}"
  "$build/tests/test_engine_graphics" --gtest_filter="${1:-GraphicsTest.Prefetch*}"
  "$build/tests/test_app" --gtest_filter="${1:-GameCenterTest.*Watched*}"
  echo "thread sanitizer: clean"
  exit 0
fi

build="$top/build-asan"
filter="${1:-*}"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRALLYHAWK_SANITIZE=ON -DRALLYHAWK_HOST=OFF \
  -DRALLYHAWK_BENCH=OFF -DRALLYHAWK_TESTS=ON >/dev/null
cmake --build "$build" -j "$cpus" --target test_match test_actors
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
for area in match actors; do
  "$build/tests/test_$area" --gtest_filter="$filter"
done
