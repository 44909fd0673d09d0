#!/usr/bin/env bash
# Shows that two builds of the game behave the same: for a change that must not change what
# the game does (moving files, refactoring), build before and after and compare.
#
#   scripts/same-behaviour.sh BUILD_A BUILD_B [WORK_DIR]
#   scripts/same-behaviour.sh --rev REV [WORK_DIR]    builds REV beside this tree, compares with build/
#
# Compared byte for byte between the two builds' runs:
#   - the replay files of twelve seeded headless matches played by the bot (characters and
#     seeds spread over all ten characters on both sides);
#   - the scene dumps of a headless walk through the menus by keyboard (start-up loading, main
#     menu, help, selection, equipment, the loading layer, the tutorial) and of a seeded match
#     at several frames and at its end;
#   - the skill sheet's picture (--skill-sheet, SDL's offscreen driver) and every screenshot of
#     the playthrough's contact sheet (both languages, GL ES 2 surface).
# Prints one line per comparison and a summary; exits 1 when anything differs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"

if [ "${1:-}" = "--rev" ]; then
    rev="${2:?a revision}"
    work="${3:-$(mktemp -d)}"
    src="$work/src-$rev"
    [ -d "$src" ] || git -C "$top" worktree add -q --detach "$src" "$rev"
    cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRALLYHAWK_BENCH=OFF >/dev/null
    cmake --build "$src/build" -j "$(nproc)" --target rallyhawk test_playthrough >/dev/null
    cmake --build "$top/build" -j "$(nproc)" --target rallyhawk test_playthrough >/dev/null
    exec "$0" "$src/build" "$top/build" "$work"
fi

a="$(cd "${1:?first build directory}" && pwd)"
b="$(cd "${2:?second build directory}" && pwd)"
work="${3:-$(mktemp -d)}"
mkdir -p "$work"
export SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=2.0
differ=0 same=0

# run SIDE NAME ARGS...: runs the game of build SIDE (a or b) with a fresh data directory.
run() {
    local side="$1" name="$2"; shift 2
    local build; build=$([ "$side" = a ] && echo "$a" || echo "$b")
    local out="$work/$side/$name"
    rm -rf "$out"; mkdir -p "$out/data"
    (cd "$out" && XDG_CONFIG_HOME="$out/config" "$build/hosts/desktop/rallyhawk" --data "$out/data" "$@" \
        >"$out/stdout" 2>"$out/stderr") || echo "exit $?" >"$out/status"
}

# compare NAME FILE...: the files (relative to each side's run folder) must be equal.
compare() {
    local name="$1"; shift
    local f bad=""
    for f in "$@"; do
        if ! cmp -s "$work/a/$name/$f" "$work/b/$name/$f"; then bad="$bad $f"; fi
    done
    if [ -n "$bad" ]; then echo "DIFFERS  $name:$bad"; differ=$((differ + 1)); else echo "same     $name ($# files)"; same=$((same + 1)); fi
}

# Seeded matches played by the bot.
pairs="0:1 1:0 2:9 3:5 4:8 5:3 6:2 7:4 8:6 9:7 3:3 0:9"
seed=7
for p in $pairs; do
    for side in a b; do run "$side" "match-$p" --headless --seed "$seed" --match "$p" --autoplay --record m.replay; done
    compare "match-$p" m.replay stdout
    seed=$((seed + 13))
done

# A seeded match's scene at several frames and at its end.
dumps=(--dump-at 1:d1.json --dump-at 120:d120.json --dump-at 900:d900.json --dump-at 3000:d3000.json --dump-at end:dend.json)
for side in a b; do run "$side" match-dumps --headless --seed 101 --match 3:5 --autoplay "${dumps[@]}"; done
compare match-dumps d1.json d120.json d900.json d3000.json dend.json

# The menus walked by keyboard from a fresh start, a dump at every step.
script="$work/menu-walk.script"
{
    f=240
    for step in Down Down Up Return Escape Right Return Right Right Return Down Return Return; do
        echo "$f keyboard $step down"; echo "$((f + 1)) keyboard $step up"; echo "$((f + 30)) dump walk-$f.json"; f=$((f + 90))
    done
    echo "$((f + 600)) dump walk-end.json"
} >"$script"
for side in a b; do run "$side" menu-walk --headless --seed 3 --script "$script"; done
mapfile -t files < <(cd "$work/a/menu-walk" && ls walk-*.json 2>/dev/null)
compare menu-walk "${files[@]}" stdout

# The skill sheet and the playthrough's contact sheet.
for side in a b; do SDL_VIDEODRIVER=offscreen run "$side" skill-sheet --seed 1 --skill-sheet sheet.png; done
compare skill-sheet sheet.png
for side in a b; do
    build=$([ "$side" = a ] && echo "$a" || echo "$b")
    out="$work/$side/contact-sheet"; rm -rf "$out"; mkdir -p "$out"
    RALLYHAWK_PLAYTHROUGH_SHEET="$out/sheet.png" "$build/tests/test_playthrough" \
        --gtest_filter='PlaythroughTest.ContactSheet' >"$out/log" 2>&1 || echo "exit $?" >"$out/status"
done
mapfile -t files < <(cd "$work/a/contact-sheet" && ls sheet*.png 2>/dev/null)
compare contact-sheet "${files[@]}"

echo "same-behaviour: $same the same, $differ different (runs in $work)"
[ "$differ" -eq 0 ]
