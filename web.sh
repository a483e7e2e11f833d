#!/usr/bin/env bash
# Builds YOL for the browser: the player as WebAssembly (build-web/) and the
# static site around it (build-web/site/: the page, its script and wasm, and
# MIRETON's compiled files under games/mireton/).
#   ./web.sh              build the site
#   ./web.sh serve [PORT] build it and serve it on http://127.0.0.1:PORT/ (8000)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
source scripts/native_build.sh
ensure_packages cmake ninja-build g++ libmd-dev emscripten python3

# Debian's emcc runs its own tools on the system's Node.js, and finds their
# modules where Debian installs Node.js modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The game compiler runs natively.
native_build default qlnmake >/dev/null

if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake --preset web "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
fi
cmake --build build-web --target yol_web

site=build-web/site
rm -rf "$site"
mkdir -p "$site/games/mireton"
cp web/index.html web/yol.css web/yol.js web/sw.js web/manifest.webmanifest web/icon.svg build-web/yol-player.js build-web/yol-player.wasm "$site/"
./build/qlnmake games/mireton/MIRETON.qln -o "$site/games/mireton" >/dev/null
# Each file also precompressed beside it (NAME.gz, NAME.br), for a server
# that serves those: the player's wasm is sent as a fifth of its size.
node scripts/precompress.js "$site"
echo "site: $site"

if [ "${1:-}" = serve ]; then
  port=${2:-8000}
  echo "serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
