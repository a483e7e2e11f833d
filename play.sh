#!/usr/bin/env bash
# Builds YOL and plays the bundled example game.
set -euo pipefail
cd "$(dirname "$0")"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYOL_TESTS=OFF >/dev/null
cmake --build build
./build/example_game build/games >/dev/null
exec ./build/yol "$@" build/games/EXAMPLE
