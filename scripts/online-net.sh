#!/usr/bin/env bash
# Online play over a network with delay, jitter and loss: each condition puts two headless
# games, both played by the bot at 60 frames a second, in two network namespaces of their
# own, joined through a vde_switch and a wirefilter per side (the kernel's netem is not
# needed). Every condition runs at once, each in its own pair of namespaces.
#
#   sudo scripts/online-net.sh [FRAMES [CONDITION...]]
#
# FRAMES caps each match (default, or 0: played to its end, three to six minutes); the
# CONDITIONs named (rtt40-loss5, ...) run alone. RALLYHAWK_NET_CPUS=A,B pins every host game
# to CPU A and every guest to CPU B (taskset), away from other work on the machine. Needs root, the
# built game (build/hosts/desktop/rallyhawk), iproute2 and vde2 (vde_switch, wirefilter).
# For each condition it prints the round trip ping measured, then each side's input delay
# in frames, stalled frames a minute and bytes a second each way, and whether both games
# ended the same way with the same replay. Exit status 1 when any pair differs or fails.
#
# The conditions: round trip 0, 40 +- 10 and 100 ms, each with 0 and 5 % loss. A packet
# passes both sides' wirefilters on its way, so each adds a quarter of the round trip; the
# loss is set on one side's wirefilter, for both directions.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
bin="${RALLYHAWK_BIN:-$top/build/hosts/desktop/rallyhawk}"
frames="${1:-}"
[ "$frames" = 0 ] && frames=""
shift || true
only=("$@")
if [ "$(id -u)" != 0 ]; then
  echo "online-net.sh: needs root (network namespaces, tap devices)" >&2
  exit 2
fi
for tool in ip vde_switch wirefilter ping; do
  command -v "$tool" >/dev/null 2>&1 || { echo "online-net.sh: $tool is missing (apt-get install iproute2 vde2 iputils-ping)" >&2; exit 2; }
done
[ -x "$bin" ] || { echo "online-net.sh: build the game first ($bin)" >&2; exit 2; }
pin_host=() pin_guest=()
if [ -n "${RALLYHAWK_NET_CPUS:-}" ]; then
  pin_host=(taskset -c "${RALLYHAWK_NET_CPUS%%,*}")
  pin_guest=(taskset -c "${RALLYHAWK_NET_CPUS##*,}")
fi

work="$(mktemp -d /tmp/rallyhawk-net-XXXXXX)"
# Namespaces and links of this run carry a tag of their own, so two runs do not meet.
tag="$(basename "$work" | tail -c 4 | tr -dc 'a-zA-Z0-9')"
# name  delay-per-filter  loss-on-side-A
all=(
  "rtt0-loss0   0        0"
  "rtt0-loss5   0        5"
  "rtt40-loss0  10+2.5U  0"
  "rtt40-loss5  10+2.5U  5"
  "rtt100-loss0 25       0"
  "rtt100-loss5 25       5"
)
conditions=()
for c in "${all[@]}"; do
  if [ "${#only[@]}" -eq 0 ] || [[ " ${only[*]} " == *" ${c%% *} "* ]]; then conditions+=("$c"); fi
done
[ "${#conditions[@]}" -gt 0 ] || { echo "online-net.sh: no such condition: ${only[*]}" >&2; exit 2; }

cleanup() {
  for group in "$work"/*.filter.group; do
    [ -f "$group" ] || continue
    pid="$(cat "$group" 2>/dev/null || true)"
    [ -n "$pid" ] && kill -- "-$pid" 2>/dev/null || true
  done
  for pidfile in "$work"/*.pid; do
    [ -f "$pidfile" ] || continue
    pid="$(cat "$pidfile" 2>/dev/null || true)"
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  for i in "${!conditions[@]}"; do
    for side in a b; do
      ip netns del "rh${tag}$i$side" 2>/dev/null || true
      for dev in "rh${tag}$i${side}p" "rh${tag}$i${side}br" "rh${tag}$i${side}ta" "rh${tag}$i${side}tb"; do ip link del "$dev" 2>/dev/null || true; done
    done
    ip link del "rh${tag}${i}net" 2>/dev/null || true
  done
}
trap cleanup EXIT

# One side of pair i: namespace rh<i><side> at 10.213.<i>.<n>, its link through a local
# bridge to a tap of its vde_switch, the wirefilter from there to a tap on the pair's bridge.
side_up() {
  local i="$1" side="$2" n="$3" delay="$4" loss="$5"
  local ns="rh${tag}$i$side" dir="$work/sw$i$side"
  ip netns add "$ns"
  ip link add "rh${tag}$i${side}v" type veth peer name "rh${tag}$i${side}p"
  ip link set "rh${tag}$i${side}v" netns "$ns"
  ip -n "$ns" addr add "10.213.$i.$n/24" dev "rh${tag}$i${side}v"
  ip -n "$ns" link set lo up
  ip -n "$ns" link set "rh${tag}$i${side}v" up
  ip link add "rh${tag}$i${side}br" type bridge
  ip link set "rh${tag}$i${side}p" master "rh${tag}$i${side}br"
  ip tuntap add dev "rh${tag}$i${side}ta" mode tap
  ip tuntap add dev "rh${tag}$i${side}tb" mode tap
  ip link set "rh${tag}$i${side}ta" master "rh${tag}$i${side}br"
  ip link set "rh${tag}$i${side}tb" master "rh${tag}${i}net"
  for dev in "rh${tag}$i${side}p" "rh${tag}$i${side}br" "rh${tag}$i${side}ta" "rh${tag}$i${side}tb"; do ip link set "$dev" up; done
  vde_switch --daemon --hub --tap "rh${tag}$i${side}ta" --sock "$dir" --pidfile "$dir.switch.pid" </dev/null >"$dir.switch.log" 2>&1
  local args=(-v "$dir:tap://rh${tag}$i${side}tb")
  [ "$delay" != 0 ] && args+=(-d "$delay")
  [ "$loss" != 0 ] && args+=(-l "$loss")
  # Its own session, so the whole of it (the sleep feeding it included) stops by its group.
  setsid -f sh -c 'echo $$ > "$0.filter.group"; sleep infinity | wirefilter "$@"' "$dir" "${args[@]}" \
    </dev/null >"$dir.filter.log" 2>&1
}

for i in "${!conditions[@]}"; do
  read -r name delay loss <<<"${conditions[$i]}"
  ip link add "rh${tag}${i}net" type bridge
  ip link set "rh${tag}${i}net" up
  side_up "$i" a 1 "$delay" "$loss"
  side_up "$i" b 2 "$delay" 0
done
sleep 1

cap=()
[ -n "$frames" ] && cap=(--frames "$frames")
status=0
pids=()
for i in "${!conditions[@]}"; do
  read -r name delay loss <<<"${conditions[$i]}"
  d="$work/$name"
  mkdir -p "$d"
  ip netns exec "rh${tag}${i}a" ping -c 40 -i 0.05 -q "10.213.$i.2" >"$d/ping" 2>&1 || true
  ip netns exec "rh${tag}${i}a" "${pin_host[@]}" env SDL_AUDIODRIVER=dummy "$bin" --headless --paced --autoplay --host --seed $((1000 + i)) \
    --wait 30 --data "$d/host-data" --record "$d/host.replay" "${cap[@]}" >"$d/host.out" 2>"$d/host.err" &
  pids+=($!)
  sleep 0.2
  ip netns exec "rh${tag}${i}b" "${pin_guest[@]}" env SDL_AUDIODRIVER=dummy "$bin" --headless --paced --autoplay --join "10.213.$i.1" \
    --character $((i % 10)) --wait 30 --data "$d/guest-data" --record "$d/guest.replay" "${cap[@]}" \
    >"$d/guest.out" 2>"$d/guest.err" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

figure() {  # figure FILE PATTERN: the number after PATTERN in the stats line
  sed -n "s|.*online stats:.*$2 \([0-9.]*\).*|\1|p" "$1" | head -1
}
printf '%-13s %-22s %-30s %-30s %s\n' condition "ping (min/avg/max ms)" "host: delay stalls/min B/s out" "guest: delay stalls/min B/s out" "same end and replay"
for i in "${!conditions[@]}"; do
  read -r name delay loss <<<"${conditions[$i]}"
  d="$work/$name"
  rtt="$(sed -n 's/.*= \([0-9.]*\)\/\([0-9.]*\)\/\([0-9.]*\)\/.*/\1\/\2\/\3/p' "$d/ping")"
  row=()
  for who in host guest; do
    row+=("$(figure "$d/$who.out" "delay mean") max $(figure "$d/$who.out" "max") $(sed -n 's/.*(\([0-9.]*\) a minute.*/\1/p' "$d/$who.out" | head -1) $(figure "$d/$who.out" "bytes/s sent")")
  done
  same="no"
  if [ -s "$d/host.replay" ] && cmp -s "$d/host.replay" "$d/guest.replay" &&
     [ "$(grep -c 'the match is over\|online stats' "$d/host.out")" -ge 1 ]; then
    same="yes"
  else
    status=1
  fi
  printf '%-13s %-22s %-30s %-30s %s\n' "$name" "${rtt:-?}" "${row[0]}" "${row[1]}" "$same"
  grep -h "online: " "$d/host.out" "$d/host.err" "$d/guest.out" "$d/guest.err" | grep -v "waiting\|joining\|joined\|chose" | sed 's/^/    /' || true
done
echo "details: $work"
exit $status
