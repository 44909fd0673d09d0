#!/usr/bin/env bash
# Installs the Debian packages Rally Hawk needs (only those missing) and builds it.
# Usage: scripts/setup.sh [--sources] [build-dir]   (default: build)
#   --sources  also make Debian's source packages reachable (deb-src entries for the mirrors
#              already configured), which the test run's cross builds compile SQLite and
#              tinyxml2 from
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
sources=0
if [ "${1:-}" = "--sources" ]; then sources=1; shift; fi
build="${1:-$top/build}"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else return 1
  fi
}

# deb-src entries mirroring the deb ones, written once to a file of our own.
if [ "$sources" -eq 1 ] && ! grep -rqsE '^(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  src_list=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    src_list=/etc/apt/sources.list.d/rallyhawk-deb-src.sources
    content="$(sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources)"
  elif grep -qsE '^deb[[:space:]]' /etc/apt/sources.list; then
    src_list=/etc/apt/sources.list.d/rallyhawk-deb-src.list
    content="$(grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^deb[[:space:]]/deb-src /')"
  fi
  if [ -n "$src_list" ]; then
    echo "Adding Debian source package entries ($src_list)"
    if printf '%s\n' "$content" | as_root tee "$src_list" >/dev/null; then
      as_root apt-get update -qq || true
    else
      echo "Cannot add deb-src entries without root or sudo; the cross builds will be skipped." >&2
    fi
  fi
fi

mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")
missing=()
# A package counts as there when it is installed, or when an installed package provides it
# (nodejs from another archive provides npm, for one).
provided="$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null | awk '/^ii/' | tr ',' '\n' |
            sed -E 's/^ii //; s/\(.*\)//; s/^ +//; s/ +$//')"
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    grep -qx -- "$p" <<<"$provided" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "These packages are missing and there is no sudo here. As root, run:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
