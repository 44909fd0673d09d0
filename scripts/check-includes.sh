#!/usr/bin/env bash
# Checks the include rules of docs/architecture.md over the tracked sources: which folder may
# include which. Prints every include that breaks a rule and exits 1; exits 0 when all hold.
# Usage: scripts/check-includes.sh [source-root]   (default: the repository this script is in)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

game_dirs='app|services|screens|match|actors|data|Shared|GBox2d'
platform_headers='SDL[^"/>]*\.h|SDL2/[^">]*|GLES2/[^">]*|GLES3/[^">]*|EGL/[^">]*|GL/[^">]*|jni\.h|emscripten[^">]*'
broken=0

# report FILE-GLOB-PATTERN INCLUDE-REGEX RULE
report() {
    local files_re="$1" include_re="$2" rule="$3" hits
    hits=$(git ls-files | grep -E "$files_re" | grep -E '\.(h|cpp|cc|c)$' |
           xargs -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($include_re)[\">]" || true)
    if [ -n "$hits" ]; then
        echo "$rule:"
        echo "$hits" | sed 's/^/  /'
        broken=1
    fi
}

# The engine knows nothing of the game or of the hosts.
report '^engine/' "(Classes/|hosts/|($game_dirs)/)[^\">]*" "engine includes the game or a host"
# Only the GL backend reaches GL; the rest of the engine stays headless.
report '^engine/(core|actions|nodes|ui|input|render|audio|io)/[^/]*$' "$platform_headers" \
       "engine room outside render/gl includes a platform header"
report '^engine/(core|actions|nodes|ui|input|render/[^g]|render/[^/]*$|audio|io)' 'engine/render/gl/[^">]*' \
       "engine room includes the GL backend"
# The game never calls SDL, GL, JNI or the browser directly, nor a host.
report '^Classes/' "$platform_headers" "game includes a platform header"
report '^Classes/' 'hosts/[^">]*|engine/render/gl/[^">]*' "game includes a host or the GL backend"
# Hosts use the game only through its launch interface, its app object and its services.
report '^hosts/' "(screens|match|actors|data|Shared|GBox2d)/[^\">]*" "host reaches past the game's launch interface"

if [ "$broken" -eq 0 ]; then echo "include rules hold"; fi
exit "$broken"
