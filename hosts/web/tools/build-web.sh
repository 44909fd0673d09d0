#!/usr/bin/env bash
# Builds the web site with Debian's emscripten. Called by the native build's `web` target:
#   build-web.sh SOURCE_DIR WEB_BUILD_DIR RESOURCES_DIR [ICONS_DIR]
# The web build directory is kept: a second run compiles only what changed.
set -euo pipefail
src="$1"; out="$2"; resources="$3"; icons="${4:-}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# emscripten runs its tools on node, which must not fetch by itself.
export NODE_OPTIONS="${NODE_OPTIONS:-} --no-experimental-fetch"
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 4)) && jobs=4
mkdir -p "$out"
deps="$out/deps"
bash "$src/hosts/web/tools/deps.sh" "$deps"
# The configure step runs each time (a few seconds): it picks up new sources and content.
PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig" emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release \
  -DRALLYHAWK_TESTS=OFF -DRALLYHAWK_BENCH=OFF -DRALLYHAWK_HOST=OFF -DRALLYHAWK_ANDROID_LIB=OFF \
  -DRALLYHAWK_CONTENT=OFF \
  -Dbox2d_DIR="$deps/lib/cmake/box2d" -DSQLite3_INCLUDE_DIR="$deps/include" \
  -DSQLite3_LIBRARY="$deps/lib/libsqlite3.a" -DCMAKE_EXE_LINKER_FLAGS="-L$deps/lib" \
  -DRALLYHAWK_WEB_RESOURCES="$resources" -DRALLYHAWK_WEB_ICONS="$icons" -DRALLYHAWK_WEB_SITE="$out/site" >/dev/null
cmake --build "$out" -j "$jobs"
