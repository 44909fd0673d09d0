#!/usr/bin/env bash
# Sets up, builds the web version of Rally Hawk and serves it at http://127.0.0.1:8080/.
# Usage: scripts/web.sh [--port N] [--host ADDRESS] [--build-only]
#   --port N          serve on port N (default 8080)
#   --host ADDRESS    listen on ADDRESS (default 127.0.0.1; 0.0.0.0 lets a phone in the same
#                     network play it; service workers and so offline play need 127.0.0.1,
#                     localhost or https)
#   --build-only      build the site (build/web/site) and do not serve it
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="$top/build"
port=8080 host=127.0.0.1 serve=1
while (($#)); do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --host) host="${2:?--host needs an address}"; shift 2 ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 64 ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || ((port > 65535)); then
  echo "web.sh: --port takes a number from 0 to 65535, not '$port'" >&2
  exit 64
fi
"$here/setup.sh" "$build"
cmake --build "$build" --target web
((serve)) || exit 0
exec node "$top/hosts/web/serve.js" "$build/web/site" --port "$port" --host "$host"
