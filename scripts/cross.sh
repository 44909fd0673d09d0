#!/usr/bin/env bash
# Builds the headless game (rallyhawk-headless: engine, game, Box2D, the portable math,
# SQLite, tinyxml2, stb) for another target, and prints how to run it:
#   aarch64  64-bit ARM Linux with g++-aarch64-linux-gnu; runs here under qemu-aarch64
#   wasm     WebAssembly with Debian's emscripten; runs here under node
# tinyxml2 and SQLite are compiled for the target from Debian's source packages (fetched once
# with apt-get source into build/cross-src), stb from the headers of libstb-dev. Everything is
# kept in the build directory, so a second run only builds what changed.
#
# Usage: scripts/cross.sh aarch64|wasm [build-dir [cmake-target...]]
#   build-dir      default build/cross-TARGET; the game's CMake tree is build-dir/game, configured
#                  with RALLYHAWK_DEPS_DIR=build-dir/deps (see the top-level CMakeLists.txt)
#   cmake-target   what to build there, default rallyhawk_headless (another host built on this
#                  path, the browser's for one, names its own target); `deps` builds only the
#                  libraries, for a caller that configures the game's tree itself
# The last line of the output is the command that runs rallyhawk-headless (append its
# arguments).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
target="${1:-}"
build="${2:-$top/build/cross-$target}"
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(rallyhawk_headless)
src="${RALLYHAWK_CROSS_SRC:-$top/build/cross-src}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 4 ] && jobs=4

case "$target" in
  aarch64)
    cc=aarch64-linux-gnu-gcc cxx=aarch64-linux-gnu-g++ ar=aarch64-linux-gnu-ar
    configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$top/cmake/aarch64-linux-gnu.cmake")
    run="qemu-aarch64 -L /usr/aarch64-linux-gnu $build/game/hosts/headless/rallyhawk-headless"
    ;;
  wasm)
    # Debian's emscripten finds its node modules here. (A page built on this path also needs
    # -sMINIFY_HTML=0: Debian has no html-minifier.)
    export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
    cc=emcc cxx=em++ ar=emar
    configure=(emcmake cmake)
    run="node --no-experimental-fetch $build/game/hosts/headless/rallyhawk-headless.js"
    ;;
  *)
    echo "usage: scripts/cross.sh aarch64|wasm [build-dir]" >&2
    exit 64
    ;;
esac
for tool in "$cc" "$cxx" tclsh; do
  command -v "$tool" >/dev/null || { echo "scripts/cross.sh: $tool is missing (scripts/packages.txt)" >&2; exit 1; }
done

# 1. Sources, once for every target: tinyxml2 as it is, SQLite as its one-file amalgamation
#    (made with the machine's own compiler and tclsh).
mkdir -p "$src"
# Both targets may be built at once (the test run): one of them makes the sources.
exec 9>"$src/.lock"
flock 9
if [ ! -f "$src/sqlite3.c" ] || [ ! -f "$src/tinyxml2.cpp" ]; then
  (
    cd "$src"
    ls sqlite3_*.orig.tar.* >/dev/null 2>&1 || apt-get source --download-only sqlite3 >/dev/null
    ls tinyxml2_*.orig.tar.* >/dev/null 2>&1 || apt-get source --download-only tinyxml2 >/dev/null
    rm -rf sqlite-tree tinyxml2-tree && mkdir sqlite-tree tinyxml2-tree
    tar xf "$(ls sqlite3_*.orig.tar.* | grep -v www | head -1)" -C sqlite-tree --strip-components=1
    tar xf "$(ls tinyxml2_*.orig.tar.* | head -1)" -C tinyxml2-tree --strip-components=1
    cp tinyxml2-tree/tinyxml2.cpp tinyxml2-tree/tinyxml2.h .
    mkdir -p sqlite-tree/bld
    cd sqlite-tree/bld
    ../configure --disable-tcl >/dev/null
    make -j"$jobs" sqlite3.c >/dev/null
    cp sqlite3.c sqlite3.h ../..
  )
fi
flock -u 9

# 2. The libraries for the target, in one prefix.
deps="$build/deps"
if [ ! -f "$deps/stamp" ]; then
  rm -rf "$deps" && mkdir -p "$deps/include" "$deps/lib" "$deps/obj"
  cp "$src/sqlite3.h" "$src/tinyxml2.h" "$deps/include/"
  cp -r /usr/include/stb "$deps/include/stb"
  flags=(-O2 -ffp-contract=off -fPIC)
  # SQLite only opens the database between matches: -O1 is enough, and builds sooner.
  "$cc" "${flags[@]}" -O1 -w -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$src/sqlite3.c" -o "$deps/obj/sqlite3.o"
  "$cxx" "${flags[@]}" -c "$src/tinyxml2.cpp" -o "$deps/obj/tinyxml2.o"
  # stb's implementations, as libstb of the desktop gives them.
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' > "$deps/obj/stb.c"
  "$cc" "${flags[@]}" -w -I"$deps/include/stb" -c "$deps/obj/stb.c" -o "$deps/obj/stb.o"
  for lib in sqlite3 tinyxml2 stb; do "$ar" rcs "$deps/lib/lib$lib.a" "$deps/obj/$lib.o"; done
  touch "$deps/stamp"
fi
if [ "${targets[*]}" = "deps" ]; then exit 0; fi

# 3. The game, only the targets asked for (its headless program): optimised as the native build is (-O2), without
#    debugging information, which would only make the first build slower. The compiler's
#    output is kept in BUILD/build.log and shown when the build fails.
log="$build/build.log"
if [ ! -f "$build/game/CMakeCache.txt" ]; then
  if ! "${configure[@]}" -S "$top" -B "$build/game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DRALLYHAWK_DEPS_DIR="$deps" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    exit 1
  fi
fi
if ! cmake --build "$build/game" -j "$jobs" --target "${targets[@]}" >>"$log" 2>&1; then
  tail -n 40 "$log" >&2
  exit 1
fi
echo "$run"
