#!/usr/bin/env bash
# Copies the third-party sources the build compiles itself out of Debian's source packages:
#   third_party/musl-libm  the portable C files of musl 1.2.3's libm that the game and Box2D
#                          call (no architecture-specific assembly), with musl's COPYRIGHT
#   third_party/box2d      Box2D 2.4.1's library sources and headers, unchanged, with its LICENSE
# The copies are committed, so the build needs neither the network nor this script; run it
# only to check them against the source packages or to take a new version.
# Usage: scripts/vendor-third-party.sh [work-dir]   (needs deb-src entries for apt-get source)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
work="${1:-$(mktemp -d)}"
mkdir -p "$work"
cd "$work"
[ -f musl_1.2.3.orig.tar.gz ] || apt-get source --download-only musl=1.2.3-1
[ -f box2d_2.4.1.orig.tar.gz ] || apt-get source --download-only box2d=2.4.1-3
rm -rf musl-1.2.3 box2d-2.4.1
tar xzf musl_1.2.3.orig.tar.gz
tar xzf box2d_2.4.1.orig.tar.gz

# musl: the functions, then the helpers they call (argument reduction, kernels, tables,
# error paths), then the internal header.
libm="$top/third_party/musl-libm"
functions="sin cos tan asin acos atan atan2 exp log pow fmod sinf cosf tanf asinf acosf atanf atan2f expf logf powf fmodf"
helpers="__sin __cos __tan __rem_pio2 __rem_pio2_large __sindf __cosdf __tandf __rem_pio2f
  exp_data log_data pow_data exp2f_data logf_data powf_data
  __math_oflow __math_uflow __math_xflow __math_invalid __math_divzero
  __math_oflowf __math_uflowf __math_xflowf __math_invalidf __math_divzerof"
rm -rf "$libm/src"
mkdir -p "$libm/src"
for f in $functions $helpers; do cp "musl-1.2.3/src/math/$f.c" "$libm/src/"; done
cp musl-1.2.3/src/math/{exp_data,log_data,pow_data,exp2f_data,logf_data,powf_data}.h "$libm/src/"
cp musl-1.2.3/src/internal/libm.h "$libm/src/"
cp musl-1.2.3/arch/generic/fp_arch.h "$libm/src/"
cp musl-1.2.3/COPYRIGHT "$libm/COPYRIGHT"

box="$top/third_party/box2d"
rm -rf "$box/src" "$box/include"
mkdir -p "$box"
cp -r box2d-2.4.1/src box2d-2.4.1/include "$box/"
rm -f "$box/src/CMakeLists.txt"
cp box2d-2.4.1/LICENSE "$box/LICENSE"
echo "copied into $libm and $box (sources from $work)"
