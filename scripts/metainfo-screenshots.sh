#!/usr/bin/env bash
# The three screenshots the AppStream metadata names (menu.png, equipment.png, match.png),
# taken from the English playthrough at 1136x640, for the project's web page under
# <home page>/screenshots/ (see -DRALLYHAWK_HOMEPAGE in the README).
#
#   scripts/metainfo-screenshots.sh [OUT_DIR]     (default: screenshots)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-screenshots}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$here/contact-sheet.sh" "$work/sheet.png"
pick() {  # the walk's screenshot of a screen, by its name in the file
  local found
  found="$(ls "$work"/sheet-en-[0-9][0-9]-"$1".png 2>/dev/null | head -n 1)"
  if [ -z "$found" ]; then
    echo "metainfo-screenshots: the playthrough made no '$1' screenshot" >&2
    exit 1
  fi
  cp "$found" "$out/$2"
}
pick main-menu menu.png
pick equipment equipment.png
pick match match.png
echo "metainfo-screenshots: $out/menu.png, $out/equipment.png, $out/match.png"
