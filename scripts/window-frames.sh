#!/usr/bin/env bash
# The longest frame on a player's way from the main menu into a match, in a real paced window:
# a virtual X server (Xvfb) with a window manager (openbox), the game on a fresh data
# directory with --frame-times, and real key events (xdotool): Enter on the main menu's start
# sign, Enter on the character selection's play button, Enter on the equipment screen's play
# button, then the loading screen and two seconds of the match. The way counts from the frame
# after the start press to the match's 120th frame. Printed per run: the longest frame (its
# screen and number) and the longest gap between two drawn frames; at the end min / median /
# max of the runs against the 50 ms budget. Not part of the test run (about 20 s a run).
#
#   scripts/window-frames.sh [-n RUNS] [-c CPUS] [-s WxH | -f] [-k] [BUILD_DIR]
#     -n RUNS  runs (default 5)          -c CPUS  taskset list for X, window manager and game
#     -s WxH   window size (1136x640)    -f       fullscreen on a 1920x1080 screen
#     -k       keep each run's frame-time file (printed)
# Needs Xvfb, openbox and xdotool (scripts/packages.txt).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
runs=5
cpus=""
size="1136x640"
fullscreen=0
keep=0
while getopts "n:c:s:fk" opt; do
    case "$opt" in
    n) runs="$OPTARG" ;;
    c) cpus="$OPTARG" ;;
    s) size="$OPTARG" ;;
    f) fullscreen=1 ;;
    k) keep=1 ;;
    *) echo "usage: scripts/window-frames.sh [-n RUNS] [-c CPUS] [-s WxH | -f] [-k] [BUILD_DIR]" >&2; exit 64 ;;
    esac
done
shift $((OPTIND - 1))
build="${1:-$top/build}"
game="$build/hosts/desktop/rallyhawk"
[ -x "$game" ] || { echo "window-frames: no game at $game (build first)" >&2; exit 66; }
for tool in Xvfb openbox xdotool; do
    command -v "$tool" > /dev/null || { echo "window-frames: $tool is missing (scripts/packages.txt)" >&2; exit 69; }
done
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")
if [ "$fullscreen" = 1 ]; then
    screen="1920x1080x24"
    gameSize=(--fullscreen)
    label="fullscreen 1920x1080"
else
    w="${size%x*}"
    h="${size#*x}"
    screen="$((w + 160))x$((h + 160))x24"
    gameSize=(--size "$size")
    label="window $size"
fi

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The screen shown by the frame-time file's last complete line, and that line's frame.
lastScreen() { tail -n 1 "$1" 2> /dev/null | awk '!/^#/ {print $2}'; }
lastFrame() { tail -n 1 "$1" 2> /dev/null | awk '!/^#/ {print $1}'; }
# Waits (up to $2 s) until the shown screen is $3 and has been for $4 frames.
waitFor() {
    local file="$1" seconds="$2" screen="$3" frames="$4" since=-1 i
    for ((i = 0; i < seconds * 20; ++i)); do
        if [ "$(lastScreen "$file")" = "$screen" ]; then
            [ "$since" -lt 0 ] && since="$(lastFrame "$file")"
            [ "$(($(lastFrame "$file") - since))" -ge "$frames" ] && return 0
        else
            since=-1
        fi
        sleep 0.05
    done
    echo "window-frames: $screen did not show within $seconds s (shown: $(lastScreen "$file")); the game said:" >&2
    tail -n 5 "$gameLog" >&2 || true
    return 1
}

longest=()
for ((run = 1; run <= runs; ++run)); do
    pids=()
    "${pin[@]}" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3> "$work/display-$run" 2> /dev/null &
    pids+=($!)
    for ((i = 0; i < 100; ++i)); do [ -s "$work/display-$run" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -n 1 "$work/display-$run")"
    "${pin[@]}" openbox > /dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
    times="$work/frames-$run.txt"
    gameLog="$work/log-$run.txt"
    data="$work/data-$run"
    mkdir -p "$data"
    SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" MESA_GLES_VERSION_OVERRIDE=2.0 \
        "${pin[@]}" "$game" "${gameSize[@]}" --lang en --data "$data" --frame-times "$times" \
        > "$gameLog" 2>&1 &
    gamePid=$!
    pids+=("$gamePid")
    waitFor "$times" 30 WelcomeScreen 150
    window="$(xdotool search --sync --name "^Rally Hawk$" | head -n 1)"
    xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus --sync "$window"
    # The first key shows the focus (on the start sign), the second presses it.
    xdotool key --window "$window" Return
    sleep 0.3
    from="$(lastFrame "$times")"
    xdotool key --window "$window" Return
    waitFor "$times" 20 ChangePlayer 60
    xdotool key --window "$window" Return  # play: the equipment screen
    sleep 1
    xdotool key --window "$window" Return  # its play: the match's loading screen
    waitFor "$times" 30 GameScene 120
    kill -TERM "$gamePid"
    wait "$gamePid" || true
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    wait 2> /dev/null || true
    result="$(awk -v from="$from" '
        /^#/ || $1 <= from { next }
        $2 == "GameScene" && ++inMatch > 120 { exit }
        { if ($3 > worst) { worst = $3; at = $1; on = $2 } if ($7 > gap) { gap = $7; gapAt = $1 } n++ }
        END { printf "%.1f %s %d %.1f %d %d\n", worst, on, at, gap, gapAt, n }' "$times")"
    read -r worst on at gap gapAt n <<< "$result"
    echo "window-frames run $run ($label): $n frames from the start press into the match; longest frame $worst ms ($on, frame $at), longest gap between drawn frames $gap ms (frame $gapAt)"
    awk -v from="$from" '!/^#/ && $1 > from && $3 > 50 { printf "  over 50 ms: frame %d %s %.1f ms (update %.1f, draw %.1f, present %.1f)\n", $1, $2, $3, $4, $5, $6 }' "$times"
    if [ "$keep" = 1 ]; then cp "$times" "./window-frames-$run.txt"; echo "  kept: ./window-frames-$run.txt"; fi
    longest+=("$worst")
done
printf '%s\n' "${longest[@]}" | sort -g | awk -v label="$label" '
    { v[NR] = $1 }
    END { med = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "window-frames (%s): longest frame from the menu into the match over %d runs: min %.1f / median %.1f / max %.1f ms against the 50 ms budget: ratio %.2f at the max (goal at most 1)\n", label, NR, v[1], med, v[NR], v[NR] / 50 }'
