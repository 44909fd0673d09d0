#!/usr/bin/env bash
# Builds the web site with Debian's emscripten. Called by the native build's `web` target:
#   build-web.sh SOURCE_DIR WEB_BUILD_DIR RESOURCES_DIR [ICONS_DIR] [SOURCES_DIR]
# SOURCES_DIR holds the libraries' Debian sources (default: cross-src beside WEB_BUILD_DIR,
# shared with scripts/cross.sh).
# The web build directory is kept: a second run compiles only what changed.
set -euo pipefail
src="$1"; out="$2"; resources="$3"; icons="${4:-}"; sources="${5:-$(dirname "$2")/cross-src}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# emscripten runs its tools on node, which must not fetch by itself.
export NODE_OPTIONS="${NODE_OPTIONS:-} --no-experimental-fetch"
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 4)) && jobs=4
mkdir -p "$out"
deps="$out/deps"
bash "$src/hosts/web/tools/deps.sh" "$deps" "$sources"
# The configure step runs each time (a few seconds): it picks up new sources and content.
# Optimised as the native build is (-O2), without debugging information.
emcmake cmake -S "$src" -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DRALLYHAWK_DEPS_DIR="$deps" \
  -DRALLYHAWK_WEB_RESOURCES="$resources" -DRALLYHAWK_WEB_ICONS="$icons" -DRALLYHAWK_WEB_SITE="$out/site" >/dev/null
cmake --build "$out/game" -j "$jobs" --target rallyhawk_site
