#!/usr/bin/env bash
# The libraries the web build links besides Box2D (built from third_party/ by the game's own
# build): SQLite, tinyxml2 and stb's decoders, compiled for WebAssembly once into PREFIX
# (include/, include/stb/, lib/), the layout RALLYHAWK_DEPS_DIR takes. Their sources are the
# ones scripts/cross.sh uses (Debian's source packages, SQLite's amalgamation made with
# tclsh), fetched once into SOURCES under the same lock, so the two scripts share them.
#   deps.sh PREFIX SOURCES
set -euo pipefail
prefix="$1"; src="$2"
[ -f "$prefix/stamp" ] && exit 0
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$src"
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
    make -j4 sqlite3.c >/dev/null
    cp sqlite3.c sqlite3.h ../..
  )
fi
flock -u 9
rm -rf "$prefix" && mkdir -p "$prefix/include" "$prefix/lib" "$prefix/obj"
cp "$src/sqlite3.h" "$src/tinyxml2.h" "$prefix/include/"
cp -r /usr/include/stb "$prefix/include/stb"
flags=(-O2 -ffp-contract=off)
# SQLite only opens the database between matches: -O1 is enough, and builds sooner.
emcc "${flags[@]}" -O1 -w -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$src/sqlite3.c" -o "$prefix/obj/sqlite3.o"
em++ "${flags[@]}" -c "$src/tinyxml2.cpp" -o "$prefix/obj/tinyxml2.o"
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n' >"$prefix/obj/stb.c"
emcc "${flags[@]}" -w -I"$prefix/include/stb" -c "$prefix/obj/stb.c" -o "$prefix/obj/stb.o"
for lib in sqlite3 tinyxml2 stb; do emar rcs "$prefix/lib/lib$lib.a" "$prefix/obj/$lib.o"; done
rm -rf "$prefix/obj"
touch "$prefix/stamp"
