#!/usr/bin/env bash
# Soak run: N seeded unattended headless matches over all 100 pairings (your character
# against the computer's), in parallel, under the address and undefined-behaviour
# sanitizers, each with a time limit.
#
#   scripts/soak.sh [-n MATCHES] [-j JOBS] [-t SECONDS]
#
# Match i plays character i mod 10 against the computer's (i / 10) mod 10 with seed
# i / 100 + 1, so 1,000 matches are every pairing with ten seeds. Defaults: 1000 matches,
# half the processors (at most 6) in parallel, 600 s of wall time per match. Prints the
# matches finished, crashes, sanitizer reports, hangs (a point longer than 60 s of game time,
# or the time limit), the longest point and the computer's win rate by its character; exits
# non-zero unless every match finished cleanly. The sanitizer build lives in build-soak/, the
# logs of each match in build-soak/soak-logs/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="$top/build-soak"
matches=1000
cpus="$(nproc 2>/dev/null || echo 2)"
jobs=$(( cpus / 2 )); [ "$jobs" -lt 1 ] && jobs=1; [ "$jobs" -gt 6 ] && jobs=6
limit=600
while getopts "n:j:t:h" opt; do
  case "$opt" in
    n) matches="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    t) limit="$OPTARG" ;;
    *) sed -n '2,15p' "$0"; exit 64 ;;
  esac
done

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRALLYHAWK_SANITIZE=ON -DRALLYHAWK_HOST=OFF \
  -DRALLYHAWK_BENCH=OFF -DRALLYHAWK_TESTS=ON >/dev/null
build_jobs=$jobs; [ "$build_jobs" -gt 4 ] && build_jobs=4
cmake --build "$build" -j "$build_jobs" --target rallyhawk_soak
runner="$build/tests/soak/rallyhawk_soak"
logs="$build/soak-logs"
rm -rf "$logs"
mkdir -p "$logs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86"
export UBSAN_OPTIONS="print_stacktrace=1"
export SDL_AUDIODRIVER=dummy

play_one() {
  local i="$1" limit="$2" runner="$3" logs="$4"
  local user=$(( i % 10 )) opponent=$(( (i / 10) % 10 )) seed=$(( i / 100 + 1 ))
  local data; data="$(mktemp -d)"
  local status=0
  timeout "$limit" "$runner" "$user" "$opponent" "$seed" "$data" >"$logs/$i.out" 2>"$logs/$i.err" || status=$?
  rm -rf "$data"
  echo "status=$status" >>"$logs/$i.out"
}
export -f play_one

start=$(date +%s)
seq 0 $(( matches - 1 )) | xargs -P "$jobs" -I{} bash -c 'play_one "$@"' _ {} "$limit" "$runner" "$logs"
elapsed=$(( $(date +%s) - start ))

reports=$(cat "$logs"/*.err | grep -cE "ERROR: (Address|Leak)Sanitizer|runtime error:" || true)
awk -v reports="$reports" -v total="$matches" -v elapsed="$elapsed" -v jobs="$jobs" '
  /^soak / {
    for (f = 2; f <= NF; ++f) { split($f, kv, "="); v[kv[1]] = kv[2] }
    if (v["over"] == 1) {
      ++finished
      games[v["opponent"]]++
      if (v["winner"] == 2) wins[v["opponent"]]++
    }
    if (v["hang"] == 1) ++hangs
    if (v["longest_point_s"] + 0 > longest) { longest = v["longest_point_s"] + 0; where = v["user"] ":" v["opponent"] " seed " v["seed"] }
  }
  /^status=/ {
    split($0, s, "="); st = s[2] + 0
    if (st == 124) ++timeouts
    else if (st != 0 && st != 3) ++crashes
  }
  END {
    printf "soak: %d of %d matches finished in %d s (%d in parallel, address+undefined sanitizers)\n", finished, total, elapsed, jobs
    printf "crashes: %d   sanitizer reports: %d   hangs: %d (points over 60 s) + %d (time limit)\n", crashes, reports, hangs, timeouts
    printf "longest point: %.2f s of game time (%s)\n", longest, where
    printf "computer win rate by its character:\n"
    for (c = 0; c <= 9; ++c) if (games[c] > 0) printf "  %d: %3d of %3d  (%.0f%%)\n", c, wins[c], games[c], 100.0 * wins[c] / games[c]
    exit (finished == total && crashes == 0 && reports == 0 && hangs == 0 && timeouts == 0) ? 0 : 1
  }' "$logs"/*.out
