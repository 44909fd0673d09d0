#!/usr/bin/env bash
# Builds the web site with Debian's emscripten. Called by the native build's `web` target:
#   build-web.sh SOURCE_DIR CROSS_BUILD_DIR SITE_DIR RESOURCES_DIR [ICONS_DIR]
# The game is compiled on the cross builds' path, in their tree (scripts/cross.sh wasm:
# SQLite, tinyxml2 and stb from Debian's sources in CROSS_BUILD_DIR/deps, the game's tree in
# CROSS_BUILD_DIR/game), configured here with what the site needs too. The tree is kept: a
# second run compiles only what changed.
set -euo pipefail
src="$1"; out="$2"; site="$3"; resources="$4"; icons="${5:-}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$out" "$site"
# The libraries for the target first: the game's tree is configured against them.
bash "$src/scripts/cross.sh" wasm "$out" deps >/dev/null
# The configure step runs each time (a few seconds): it picks up new sources and content.
# Optimised as the native build is (-O2), without debugging information.
emcmake cmake -S "$src" -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DRALLYHAWK_DEPS_DIR="$out/deps" \
  -DRALLYHAWK_WEB_RESOURCES="$resources" -DRALLYHAWK_WEB_ICONS="$icons" -DRALLYHAWK_WEB_SITE="$site" \
  >"$out/configure.log" 2>&1 || { tail -n 40 "$out/configure.log" >&2; exit 1; }
bash "$src/scripts/cross.sh" wasm "$out" rallyhawk_site >/dev/null
echo "web: the site is in $site"
