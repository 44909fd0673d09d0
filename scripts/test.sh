#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite, the web version and its tests in a headless
# Chromium included. Tests that open a window run under a virtual X server when no display
# is available.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(dirname "$here")/build"
"$here/setup.sh" --sources "$build"
# The web version too (its WebAssembly tree kept between runs), for the browser tests.
cmake --build "$build" --target web
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export MESA_GLES_VERSION_OVERRIDE="${MESA_GLES_VERSION_OVERRIDE:-2.0}"
jobs="$(nproc 2>/dev/null || echo 2)"
run=(ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "${run[@]}"
fi
exec "${run[@]}"
