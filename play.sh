#!/usr/bin/env bash
# Builds YOL and its game compiler, compiles MIRETON and plays it.
# Options for the player (such as --plain) and the switches /L and /B may be
# given: ./play.sh --plain /B
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
ensure_packages cmake ninja-build g++ libncurses-dev
if [ ! -f build/CMakeCache.txt ]; then
  # A first build needs no test framework; a build directory set up for
  # the tests keeps its settings.
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYOL_TESTS=OFF >/dev/null
fi
cmake --build build >/dev/null
./build/qlnmake games/mireton/MIRETON.qln -o build/games/mireton >/dev/null  # its errors and warnings still show
# Options go before the game's name, the switches /L and /B after it.
options=() switches=()
for word in "$@"; do
  case "$word" in
    /*) switches+=("$word") ;;
    *) options+=("$word") ;;
  esac
done
exec ./build/yol "${options[@]}" build/games/mireton/MIRETON "${switches[@]}"
