#!/usr/bin/env bash
# Proof that a match is the same on every target: matches recorded by this machine's build
# (x86-64) are replayed by the headless game built for another target (scripts/cross.sh),
# which must end as recorded with every state check equal, as the native replay does.
#
# Usage: scripts/cross-replay.sh aarch64|wasm BUILD-DIR [all]
#   BUILD-DIR  the native build (its rallyhawk records, its Resources are played)
#   all        20 recordings (every character on both sides, skills and bananas) instead of one
# Exit status 0 when every replay ended as recorded.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
target="$1"
build="$(cd "$2" && pwd)"
which="${3:-one}"
game="$build/hosts/desktop/rallyhawk"
resources="$build/Resources"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run="$("$here/cross.sh" "$target" "$build/cross-$target" | tail -1)"

if [ "$which" = all ]; then
  # Each character once as the user and once as the opponent in each half of the list; the
  # bot presses the power button whenever the meter is full, so every skill (the monkey's
  # bananas among them) comes into play.
  matches=()
  for c in 0 1 2 3 4 5 6 7 8 9; do matches+=("$c:$(((c + 1) % 10)):$((c + 11))"); done
  for c in 0 1 2 3 4 5 6 7 8 9; do matches+=("$(((c + 3) % 10)):$c:$((c + 31))"); done
else
  matches=("3:5:7")
fi

failed=0
for m in "${matches[@]}"; do
  IFS=: read -r user opponent seed <<<"$m"
  file="$work/$user-$opponent.replay"
  "$game" --headless --seed "$seed" --match "$user:$opponent" --autoplay --data "$work/data-$user-$opponent" \
    --record "$file" >/dev/null 2>&1
  native="$("$build/hosts/headless/rallyhawk-headless" --replay "$file" --resources "$resources" 2>&1)" || true
  status=0
  there="$($run --replay "$file" --resources "$resources" 2>&1)" || status=$?
  if [ "$status" -ne 0 ] || [ "$there" != "$native" ] || [[ "$native" != "replay: ends as recorded"* ]]; then
    echo "FAIL $target match $user:$opponent seed $seed: here '$native', on $target (exit $status) '$there'"
    failed=1
  else
    echo "ok   $target match $user:$opponent seed $seed: $there"
  fi
done
exit "$failed"
