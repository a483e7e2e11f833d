#!/usr/bin/env bash
# Installs what a fresh Debian or Ubuntu machine lacks, then:
#  1. builds YOL with g++ and warnings as errors, and runs every test;
#  2. builds it again with clang and the address and undefined-behaviour
#     sanitizers, and runs every test there (any report fails);
#  3. builds the web player with that build (Debian's emscripten, in
#     build-web/ as ./web.sh builds it, so step 5 finds it built), installs
#     it into a temporary folder and packages it as a .deb, checks both, plays
#     MIRETON's walkthrough and releases it (qlnmake --release) from the
#     unpacked package, and runs clang-tidy on the browser's front end
#     through build-web's compile commands;
#  4. builds the fuzz targets and runs each for YOL_FUZZ_SECONDS (60) seconds;
#  5. builds the player for the browser and tests it under Node and in
#     headless Chromium, and released games in Chromium and Firefox
#     (tests/web/run.sh).
# YOL_QUICK=1 runs step 1 only.
set -euo pipefail
cd "$(dirname "$0")"

scripts/check_layers.sh .
source scripts/ensure_packages.sh
source scripts/native_build.sh
ensure_packages cmake ninja-build g++ lld libmd-dev clang clang-format clang-tidy libclang-rt-14-dev libgtest-dev \
  libbenchmark-dev libncurses-dev tmux python3 mandoc groff-base man-db dpkg-dev
scripts/check_format.sh .
# clang-tidy reads the build's compile commands, which configuring writes.
# The browser's front end is compiled by the web build alone: step 3 checks
# it through that build's commands.
cmake --preset tests >/dev/null
scripts/check_tidy.sh . build src tools ':!src/frontends/web'
jobs=$(nproc)

echo "== build and test (g++, warnings as errors)"
# The build play.sh and web.sh use too, with its tests; a stage that finds
# no tests fails (the test presets say so).
native_build tests
ctest --preset tests -j "$jobs"
[ "${YOL_QUICK:-0}" = 1 ] && exit 0

echo "== build and test with the sanitizers (clang, address and undefined behaviour)"
cmake --preset asan >/dev/null
cmake --build build-asan
ctest --preset asan -j "$jobs"

echo "== install and package (cmake --install, cpack -G DEB), with the web player"
ensure_packages emscripten
cmake -S . -B build -DYOL_WEB_PLAYER=ON
cmake --build build
scripts/check_tidy.sh . build-web src/frontends/web
scripts/check_install.sh build

echo "== fuzzing, ${YOL_FUZZ_SECONDS:-60} seconds a target"
cmake --preset fuzz >/dev/null
cmake --build build-fuzz
for target in build-fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  work="build-fuzz/corpus-$name"
  mkdir -p "$work" "build-fuzz/findings"
  echo "-- $name"
  # Each target's inputs as long as its real ones, with room to grow: whole
  # game files (the maximal game packs to 260 KB), long typed sessions,
  # whole saved games, game sources the size of MIRETON's and more; a
  # protocol input is several client messages, one of them past the
  # 4096-byte limit. The seeds in fuzz/corpus reach these lengths.
  case "$name" in
    loader) max_len=(-max_len=262144) ;;
    play) max_len=(-max_len=16384) ;;
    # A saved game of the fuzz game is 2.4 KB: the limit holds from the start
    # rather than growing from there, so longer and edited files are tried.
    restore) max_len=(-max_len=8192 -len_control=0) ;;
    compiler) max_len=(-max_len=32768) ;;
    protocol) max_len=(-max_len=12000) ;;
    *) max_len=() ;;
  esac
  "$target" -max_total_time="${YOL_FUZZ_SECONDS:-60}" -timeout=2 -rss_limit_mb=2048 -print_final_stats=1 "${max_len[@]}" \
    -artifact_prefix="build-fuzz/findings/$name-" "$work" "fuzz/corpus/$name" 2>&1 | tail -n 12
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "fuzz target $name failed; see build-fuzz/findings"; exit 1; }
done

echo "== the browser build, under Node and in headless Chromium"
tests/web/run.sh
