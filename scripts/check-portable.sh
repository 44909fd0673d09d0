#!/usr/bin/env bash
# Checks that the game library, the engine and the physics extension keep a match the same on
# every target (docs/replay.md): no draw from the C library's generator and no seeding from
# the time (the streams of GameRandom and the host's fresh seeds are the way), and no
# transcendental function but the portable ones of portable_math.h (pmath::, pm_). Prints
# every line that breaks this and exits 1; exits 0 when none does.
# Usage: scripts/check-portable.sh [source-root]   (default: the repository this script is in)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"
broken=0

# report RULE REGEX: every tracked source line of Classes/, engine/, physics-ext/ that matches
# (comments left out).
report() {
    local rule="$1" re="$2" hits
    hits=$(git ls-files Classes engine physics-ext | grep -E '\.(h|cpp|cc|c)$' |
           xargs -r grep -nE "$re" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
    if [ -n "$hits" ]; then
        echo "$rule:"
        echo "$hits" | sed 's/^/  /'
        broken=1
    fi
}

report "draws from the C library's generator (use GameRandom's streams)" \
    '(^|[^_[:alnum:]])(std::)?(s?rand|s?random|drand48|lrand48|arc4random)[[:space:]]*\(|random_device|mt19937|minstd_rand|default_random_engine'
report "seeds from the time (a host gives fresh seeds: GameRandom::setSeedSource)" \
    '(^|[^_[:alnum:]])(std::)?time[[:space:]]*\([[:space:]]*(nullptr|NULL|0)?[[:space:]]*\)|<ctime>'
report "calls the system's libm for a transcendental function (use pmath:: or pm_ of portable_math.h)" \
    '(^|[^_[:alnum:]:.>])(std::)?(sin|cos|tan|asin|acos|atan|atan2|exp|exp2|expm1|pow|fmod|sinh|cosh|tanh|hypot|cbrt)f?[[:space:]]*\(|std::(log|log2|log10|log1p)f?[[:space:]]*\(|(^|[^_[:alnum:]])(logf|log2f|log10f)[[:space:]]*\('
exit "$broken"
