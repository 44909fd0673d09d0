#!/usr/bin/env bash
# Contact sheet of the playthrough: the whole game walked in English and in Chinese in an
# offscreen GL ES 2 surface at 1136x640, one screenshot per screen, all on one page.
#
#   scripts/contact-sheet.sh [OUT.png]     (default: playthrough.png)
#
# Writes OUT.png (English in the upper rows, Chinese below, in the order of the walk) and
# each screenshot at full size beside it (OUT-en-01-start-up-loading.png, ...). Builds the
# playthrough tests in build/ first. Needs no display (EGL on Mesa's surfaceless platform).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
out="${1:-playthrough.png}"
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j 4 --target test_playthrough
RALLYHAWK_PLAYTHROUGH_SHEET="$out" SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=2.0 \
  "$top/build/tests/test_playthrough" --gtest_filter='PlaythroughTest.ContactSheet'
