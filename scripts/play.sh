#!/usr/bin/env bash
# Sets up, builds and starts Rally Hawk. Options after the script go to the game
# (see: scripts/play.sh --help); without options the game starts as a player starts it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(dirname "$here")/build"
"$here/setup.sh" "$build"
exec "$build/hosts/desktop/rallyhawk" "$@"
