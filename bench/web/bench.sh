#!/usr/bin/env bash
# The web version's benchmark (bench.js says what it measures): builds the site, installs
# puppeteer-core as the browser tests do, runs the figures in a headless Chromium.
# Usage: bench/web/bench.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
build="$top/build"
"$top/scripts/web.sh" --build-only
modules="$build/web-tests"
mkdir -p "$modules"
if ! cmp -s "$top/tests/web/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  cp "$top/tests/web/package.json" "$top/tests/web/package-lock.json" "$modules/"
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$modules" --no-audit --no-fund --loglevel=error
fi
NODE_PATH="$modules/node_modules" RALLYHAWK_WEB_SITE="$build/web/site" exec node "$here/bench.js"
