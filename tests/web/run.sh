#!/usr/bin/env bash
# Runs browser test files (node's test runner) against the built web site:
#   run.sh MODULES_DIR TEST.js...
# puppeteer-core is installed with `npm ci` from this folder's package-lock.json into
# MODULES_DIR (once, and again when the lock file changes); it drives the system's chromium
# and downloads no browser.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
modules="$1"; shift
mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$modules" --no-audit --no-fund --loglevel=error
fi
export NODE_PATH="$modules/node_modules"
status=0
for t in "$@"; do
  node --test "$here/$t" || status=1
done
exit "$status"
