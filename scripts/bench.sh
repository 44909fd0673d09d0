#!/usr/bin/env bash
# The frame-cost figures: each benchmark run RUNS times (default 5) on two pinned cores
# (taskset -c 0,1), its ratio against the baseline measured in the same run picked from its
# output, then min / median / max of the runs with the goal beside them. Not part of the test
# run: it takes a few minutes.
#
#   scripts/bench.sh [-n RUNS] [-c CPUS] [-b BASE_BUILD] [BUILD_DIR]     (defaults: 5, 0,1, build)
#
# With -b, the build tree of another version (an earlier release) plays the same headless
# match in turn with this one, and the CPU of a whole match is printed as this build's over
# that one's (goal: below 1); its game is also started headless and in a window in turn with
# this one's, and both start-up figures are printed for it too.
#
# Figures:
#   match frame / its physics update        bench_match_step        goal <= 2.0
#   physics layer update / bare world step  bench_physics_update    goal <= 1.05
#   rally frame / plain full-screen quad    bench_frame_overdraw    goal <= 1.2  (one-thread software GL)
#   headless start-up / whole match         bench_headless_startup  goal <= 0.20
#   headless frame CPU, microseconds        bench_match_step        (the drawing's share printed too)
#   window memory after a match / before    bench_window_memory     goal <= 1.1 (and the peak, MiB)
#   window start to first menu frame        bench_window_startup    goal <= 1.25 x 450 ms (needs a display)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
runs=5
cpus="0,1"
base=""
while getopts "n:c:b:" opt; do
    case "$opt" in
    n) runs="$OPTARG" ;;
    c) cpus="$OPTARG" ;;
    b) base="$OPTARG" ;;
    *) echo "usage: scripts/bench.sh [-n RUNS] [-c CPUS] [-b BASE_BUILD] [BUILD_DIR]" >&2; exit 64 ;;
    esac
done
shift $((OPTIND - 1))
build="${1:-$top/build}"
bench="$build/bench"
if [ ! -x "$bench/bench_match_step" ]; then
    echo "scripts/bench.sh: no benchmarks in $bench (build with -DRALLYHAWK_BENCH=ON first)" >&2
    exit 66
fi
pin=(taskset -c "$cpus")
command -v taskset > /dev/null || pin=()
export SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=2.0

# min / median / max of the numbers on standard input.
stats() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) {print "no figures"; exit} printf "min %.3f  median %.3f  max %.3f  (%d runs)", v[1], v[int((NR + 1) / 2)], v[NR], NR}'; }

# Runs a benchmark RUNS times and prints the figures `pattern` (a sed expression printing one
# number) finds in its output.
figures() {
    local exe="$1" pattern="$2"
    shift 2
    for _ in $(seq "$runs"); do
        "${pin[@]}" "$bench/$exe" "$@" 2>&1 | sed -n "$pattern" | head -1
    done
}

report() { printf "%-42s %s   goal %s\n" "$1" "$(stats)" "$2"; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for _ in $(seq "$runs"); do
    "${pin[@]}" "$bench/bench_match_step" 2>&1 | grep '^match step:' >> "$tmp/step"
    if [ -n "$base" ]; then
        "${pin[@]}" "$base/bench/bench_match_step" 2>&1 | grep '^match step:' >> "$tmp/base"
    fi
done
sed -n 's/.*frame \/ physics \([0-9.]*\).*/\1/p' "$tmp/step" | report "match frame / physics update" "<= 2.0"
sed -n 's/.*whole frame \([0-9.]*\) us.*/\1/p' "$tmp/step" | report "headless match frame, us" "-"
sed -n 's/.*drawing \([0-9.]*\) us.*/\1/p' "$tmp/step" | report "  of it the drawing, us" "-"
sed -n 's/.*frame CPU \([0-9.]*\) us.*/\1/p' "$tmp/step" | report "headless frame CPU, us" "below the previous release"
if [ -n "$base" ]; then
    # Run by run, this build's CPU per match over the base's (both include the match's set-up).
    paste -d' ' <(sed -n 's/.*CPU per match \([0-9.]*\) ms.*/\1/p' "$tmp/step") \
        <(sed -n 's/.*CPU per match \([0-9.]*\) ms.*/\1/p' "$tmp/base") |
        awk '{print $1 / $2}' | report "match CPU, this build / base build" "< 1"
fi
figures bench_physics_update 's/^physics_update ratio.*Step): \([0-9.]*\).*/\1/p' | report "physics layer update / bare step" "<= 1.05"
figures bench_frame_overdraw 's/.*, ratio \([0-9.]*\) (goal <= 1.2).*/\1/p' | report "rally frame / plain full-screen quad" "<= 1.2"
base_exe=()
[ -n "$base" ] && base_exe=("$base/hosts/desktop/rallyhawk")
for _ in $(seq "$runs"); do
    "${pin[@]}" "$bench/bench_headless_startup" "${base_exe[@]}" 2>&1 >> "$tmp/headless"
done
sed -n 's/.*decoded on demand:.*start-up \/ match = \([0-9.]*\).*/\1/p' "$tmp/headless" |
    report "headless start-up / whole match" "<= 0.20"
if [ -n "$base" ]; then
    sed -n 's/.*the other build.*start-up \/ match = \([0-9.]*\) (this.*/\1/p' "$tmp/headless" |
        report "  the base build's, in the same runs" "-"
    sed -n 's/.*start-up this \/ other = \([0-9.]*\).*/\1/p' "$tmp/headless" |
        report "  headless start-up, this build / base" "< 1"
fi
figures bench_window_memory 's/.*after one match [0-9.]* MiB (\([0-9.]*\)).*/\1/p' |
    report "selection memory after a match / first" "<= 1.1"
figures bench_window_memory 's/^  peak \([0-9.]*\) MiB.*/\1/p' | report "window peak memory, MiB" "-"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    for _ in $(seq "$runs"); do
        "${pin[@]}" "$bench/bench_window_startup" 1 "${base_exe[@]}" 2>&1 >> "$tmp/window"
    done
    sed -n 's/^window start-up.*median \/ 450 ms = \([0-9.]*\).*/\1/p' "$tmp/window" |
        report "window start to first menu frame / 450 ms" "<= 1.25"
    sed -n 's/^window start-up.*median \([0-9.]*\) ms, max.*/\1/p' "$tmp/window" |
        report "  the same in ms" "<= 562"
    if [ -n "$base" ]; then
        sed -n 's/.*the other build.*median \/ 450 ms = \([0-9.]*\);.*/\1/p' "$tmp/window" |
            report "  the base build's, in turn with it" "-"
        sed -n 's/.*this build \/ the other = \([0-9.]*\).*/\1/p' "$tmp/window" |
            report "  window start, this build / base" "< 1"
    fi
else
    echo "window start to first menu frame: no display (run scripts/bench.sh under xvfb-run -a)"
fi
