#!/usr/bin/env bash
# Sets up, builds and starts Rally Hawk. Options after the script go to the game
# (see: scripts/play.sh --help). Without options it opens a match, character 0 against 1:
# the menus and screens around the match are not built yet.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(dirname "$here")/build"
"$here/setup.sh" "$build"
if [ "$#" -eq 0 ]; then
  set -- --match 0:1
fi
exec "$build/hosts/desktop/rallyhawk" "$@"
