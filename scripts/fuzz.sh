#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers) in
# a build tree of their own and runs each one briefly over its seed corpus.
#
#   scripts/fuzz.sh [SECONDS]     each fuzzer runs SECONDS (default 5); exit status 1 on a finding
#
# Needs clang and its runtime libraries (see scripts/packages.txt). Inputs the fuzzers find go
# to build-fuzz/found/<name>/, crashing inputs to build-fuzz/crash-<name>-*.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="$top/build-fuzz"
seconds="${1:-5}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is not installed (apt-get install clang libclang-rt-dev)" >&2
  exit 2
fi
jobs="$(nproc 2>/dev/null || echo 2)"
[ "$jobs" -gt 4 ] && jobs=4
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DRALLYHAWK_HOST=OFF -DRALLYHAWK_BENCH=OFF -DRALLYHAWK_TESTS=ON >/dev/null
corpus="$top/tests/fuzz/corpus"
targets=()
for dir in "$corpus"/*/; do
  targets+=("fuzz_$(basename "$dir")")
done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
status=0
for dir in "$corpus"/*/; do
  name="$(basename "$dir")"
  exe="$(find "$build/tests/fuzz" -maxdepth 1 -name "fuzz_$name" -type f | head -1)"
  found="$build/found/$name"
  mkdir -p "$found"
  dict=()
  [ -f "$top/tests/fuzz/$name.dict" ] && dict=("-dict=$top/tests/fuzz/$name.dict")
  echo "== fuzz_$name for ${seconds}s"
  if ! "$exe" -max_total_time="$seconds" -print_final_stats=0 "${dict[@]}" \
       -artifact_prefix="$build/crash-$name-" "$found" "$dir" >"$build/fuzz_$name.log" 2>&1; then
    echo "fuzz_$name found a crash or a sanitizer report; see $build/fuzz_$name.log" >&2
    tail -30 "$build/fuzz_$name.log" >&2
    status=1
  else
    grep -E "^Done|#[0-9]+.*DONE" "$build/fuzz_$name.log" | tail -1 || true
  fi
done
exit $status
