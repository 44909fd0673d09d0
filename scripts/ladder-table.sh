#!/usr/bin/env bash
# The ladder table: how often the computer beats the built-in bot for each step of the ladder
# of opponents. The stored progress "unlock2" (0 to 9, the opponents beaten) decides the
# computer's equipment; for each value and each computer character, seeded headless matches
# of the bot (your side, with the starting equipment) against the computer are played and
# the computer's wins counted.
#
#   scripts/ladder-table.sh [-n SEEDS] [-c "COMPUTER CHARACTERS"] [-u "YOUR CHARACTERS"] [-j JOBS] [-b BUILD]
#
# Defaults: 20 seeds (1 to 20) per cell, computer characters 0 to 9, your characters 0, 1
# and 3 in turn (seed s plays the ((s - 1) mod 3)-th), half the processors (at most 4) in
# parallel, the build in build/. Prints one row per "unlock2" value: the computer's wins
# per character, their total, and the ladder's own opponent (character = "unlock2") marked
# with a star. Uses the desktop host built in BUILD (cmake --build BUILD); each match runs
# in a data directory of its own, so your saved game is not touched. About 0.3 s a match.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
seeds=20
computers="0 1 2 3 4 5 6 7 8 9"
users="0 1 3"
cpus="$(nproc 2>/dev/null || echo 2)"
jobs=$(( cpus / 2 )); [ "$jobs" -lt 1 ] && jobs=1; [ "$jobs" -gt 4 ] && jobs=4
build="$top/build"
while getopts "n:c:u:j:b:h" opt; do
  case "$opt" in
    n) seeds="$OPTARG" ;;
    c) computers="$OPTARG" ;;
    u) users="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    b) build="$OPTARG" ;;
    *) sed -n '2,16p' "$0"; exit 64 ;;
  esac
done
game="$build/hosts/desktop/rallyhawk"
if [ ! -x "$game" ]; then
  echo "ladder-table: no game at $game (build it first: cmake --build $build)" >&2
  exit 66
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/rallyhawk-ladder.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# One match: prints "UNLOCK2 COMPUTER RESULT" with RESULT 1 (computer won), 0 (lost) or
# - (no result screen: the match did not end).
play_one() {
  local game="$1" work="$2" progress="$3" computer="$4" user="$5" seed="$6"
  local data="$work/$progress-$computer-$seed"
  mkdir -p "$data"
  cat > "$data/UserDefault.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>unlock1</key><integer>9</integer><key>unlock2</key><integer>$progress</integer></dict></plist>
EOF
  SDL_AUDIODRIVER=dummy "$game" --headless --seed "$seed" --match "$user:$computer" --autoplay --data "$data" \
    --dump-at "end:$data/end.json" > /dev/null 2>&1 || true
  local result=-
  if grep -q '"over_lose.png"' "$data/end.json" 2>/dev/null; then result=1
  elif grep -q '"over_win.png"' "$data/end.json" 2>/dev/null; then result=0
  fi
  echo "$progress $computer $result"
  rm -rf "$data"
}
export -f play_one

read -r -a user_list <<< "$users"
for progress in 0 1 2 3 4 5 6 7 8 9; do
  for computer in $computers; do
    for seed in $(seq 1 "$seeds"); do
      echo "$progress $computer ${user_list[$(( (seed - 1) % ${#user_list[@]} ))]} $seed"
    done
  done
done | xargs -P "$jobs" -L 1 bash -c 'play_one "$0" "$1" "$2" "$3" "$4" "$5"' "$game" "$work" > "$work/results"

awk -v computers="$computers" -v seeds="$seeds" -v users="$users" '
  { key = $1 " " $2; if ($3 == "-") unfinished[key]++; else wins[key] += $3 }
  END {
    n = split(computers, c, " ")
    printf "computer wins out of %d seeded matches against the bot (your characters %s in turn)\n", seeds, users
    printf "unlock2"
    for (i = 1; i <= n; ++i) printf "  c%-3d", c[i]
    printf "  total\n"
    missing = 0
    for (p = 0; p <= 9; ++p) {
      printf "%7d", p
      total = 0
      for (i = 1; i <= n; ++i) {
        key = p " " c[i]
        total += wins[key]; missing += unfinished[key]
        printf "  %3d%s", wins[key], (c[i] == p ? "* " : "  ")
      }
      printf "  %4d of %d\n", total, n * seeds
    }
    if (missing) printf "%d matches did not reach their result screen\n", missing
    exit missing ? 1 : 0
  }' "$work/results"
