#!/usr/bin/env bash
# Builds YOL and its game compiler, compiles MIRETON and plays it.
# Options for the player (such as --plain) and the switches /L and /B may be
# given: ./play.sh --plain /B
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
source scripts/native_build.sh
ensure_packages cmake ninja-build g++ lld libmd-dev libncurses-dev
# Playing needs no test framework; the player and the compiler are all it
# builds.
native_build default yol qlnmake >/dev/null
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
