#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages, once, into
# PREFIX (include/, lib/, lib/pkgconfig/, lib/cmake/): Box2D, SQLite (its amalgamation is
# generated with tclsh), tinyxml2, and the stb image and font decoders (their headers from
# libstb-dev). A stamp file marks a finished prefix; delete PREFIX to build it again.
#   deps.sh PREFIX
set -euo pipefail
prefix="$1"
stamp="$prefix/.complete-1"
[ -f "$stamp" ] && exit 0
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
rm -rf "$prefix"
mkdir -p "$prefix/src" "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/obj"
cd "$prefix/src"
echo "web: fetching the sources of box2d, sqlite3 and tinyxml2 (Debian source packages)"
for p in box2d sqlite3 tinyxml2; do
  apt-get source --download-only -qq "$p" >/dev/null
done
for t in box2d_*.orig.tar.* sqlite3_*.orig.tar.xz tinyxml2_*.orig.tar.*; do
  case "$t" in *orig-www*) continue ;; esac
  tar xf "$t"
done
flags=(-O2 -ffp-contract=off)

echo "web: SQLite"
sq="$(ls -d sqlite3-*/ | head -n1)"
mkdir -p "$sq/bld"
(cd "$sq/bld" && ../configure >/dev/null && make -s sqlite3.c >/dev/null)
emcc "${flags[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sq/bld/sqlite3.c" -o "$prefix/obj/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$prefix/obj/sqlite3.o"
cp "$sq/bld/sqlite3.h" "$prefix/include/"

echo "web: tinyxml2"
tx="$(ls -d tinyxml2-*/ | head -n1)"
em++ "${flags[@]}" -c "$tx/tinyxml2.cpp" -o "$prefix/obj/tinyxml2.o"
emar rcs "$prefix/lib/libtinyxml2.a" "$prefix/obj/tinyxml2.o"
cp "$tx/tinyxml2.h" "$prefix/include/"
cat >"$prefix/lib/pkgconfig/tinyxml2.pc" <<PC
Name: tinyxml2
Description: tinyxml2 for WebAssembly
Version: 9
Cflags: -I$prefix/include
Libs: -L$prefix/lib -ltinyxml2
PC

echo "web: stb"
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_truetype.h "$prefix/include/stb/"
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n' >"$prefix/obj/stb.c"
emcc "${flags[@]}" -I"$prefix/include" -c "$prefix/obj/stb.c" -o "$prefix/obj/stb.o"
emar rcs "$prefix/lib/libstb.a" "$prefix/obj/stb.o"
cat >"$prefix/lib/pkgconfig/stb.pc" <<PC
Name: stb
Description: stb image and font decoders for WebAssembly
Version: 1
Cflags: -I$prefix/include
Libs: -L$prefix/lib -lstb
PC

echo "web: Box2D"
bx="$(ls -d box2d-*/ | head -n1)"
emcmake cmake -S "$bx" -B "$prefix/obj/box2d" -DCMAKE_BUILD_TYPE=Release -DBOX2D_BUILD_UNIT_TESTS=OFF \
  -DBOX2D_BUILD_TESTBED=OFF -DCMAKE_CXX_FLAGS=-ffp-contract=off -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$prefix/obj/box2d" -j 4 >/dev/null
cmake --install "$prefix/obj/box2d" >/dev/null
rm -rf "$prefix/src" "$prefix/obj"
touch "$stamp"
