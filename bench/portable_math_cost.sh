#!/usr/bin/env bash
# What the portable build costs: the CPU time (user + system) per frame of headless autoplay
# matches of the game built with the portable libm and Box2D from source (BUILD-DIR, the normal
# build) against the same source built the old way, with the system's Box2D and libm
# (-DRALLYHAWK_PORTABLE_MATH=OFF, built here in BUILD-DIR/bench-system-math), in the same run.
# Per frame, because the two builds may play a seed's match differently (the math differs).
# Prints both figures and the ratio portable / system (aim: at most 1.05).
# Usage: bench/portable_math_cost.sh [BUILD-DIR] [ROUNDS]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
rounds="${2:-5}"
other="$build/bench-system-math"
if [ ! -f "$other/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$other" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRALLYHAWK_PORTABLE_MATH=OFF -DRALLYHAWK_TESTS=OFF \
    -DRALLYHAWK_BENCH=OFF -DRALLYHAWK_ANDROID_LIB=OFF >/dev/null
fi
cmake --build "$other" -j 4 --target rallyhawk >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One match: adds its CPU seconds and frames to the build's totals.
declare -A cpu=([new]=0 [old]=0) frames=([new]=0 [old]=0)
play() {
  local which="$1" game="$2" seed="$3" match="$4"
  local file="$work/$which.replay"
  # The subshell's `times`: user and system time of its child, the game, to the millisecond.
  (
    "$game" --headless --seed "$seed" --match "$match" --autoplay --data "$work/data-$which" \
      --resources "$build/Resources" --record "$file" >/dev/null 2>&1
    times
  ) | tail -1 >"$work/time"
  cpu[$which]=$(awk -v sum="${cpu[$which]}" '{
    n = 0; for (i = 1; i <= 2; ++i) { split($i, p, "m"); sub("s", "", p[2]); n += p[1] * 60 + p[2] }
    print sum + n }' "$work/time")
  frames[$which]=$((frames[$which] + $(awk '$1 == "frames" {print $2}' "$file")))
}

# The two builds take turns, match by match, so a change in the machine's load meets both.
for round in $(seq "$rounds"); do
  for m in 0:1 3:5 6:9 8:2; do
    play new "$build/hosts/desktop/rallyhawk" "$round" "$m"
    play old "$other/hosts/desktop/rallyhawk" "$round" "$m"
  done
done
awk -v cn="${cpu[new]}" -v fn="${frames[new]}" -v co="${cpu[old]}" -v fo="${frames[old]}" 'BEGIN {
  pn = cn / fn * 1e6; po = co / fo * 1e6;
  printf "portable math, Box2D from source: %.2f s CPU for %d frames, %.2f us a frame\n", cn, fn, pn;
  printf "system libm and Box2D:            %.2f s CPU for %d frames, %.2f us a frame\n", co, fo, po;
  printf "ratio portable / system: %.3f\n", pn / po;
}'
