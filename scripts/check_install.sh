#!/usr/bin/env bash
# Checks what a build installs and packages, as a user meets it:
#   scripts/check_install.sh BUILD_DIR
# 1. `cmake --install` into a temporary DESTDIR puts exactly the expected
#    files in place;
# 2. `cpack -G DEB` makes a package with those files (dpkg-deb --contents)
#    and the runtime libraries as dependencies;
# 3. the package, unpacked into a temporary root, plays MIRETON's walkthrough
#    to a win from an empty directory (the installed game is found beside the
#    program), shows the full-screen console on a terminal (tmux), its tools
#    compile the installed source back into the installed game files byte for
#    byte and pass the installed game test, its qlnmake releases MIRETON for
#    the web with the installed web player (no build tree around), and its
#    manual pages render. The build must have the web player
#    (-DYOL_WEB_PLAYER=ON).
set -euo pipefail
build=$(cd "${1:?usage: check_install.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
socket="yol-check-install-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

# The files an install holds, below its prefix, in sorted order.
expected() {
  {
    printf '%s\n' bin/qlndump bin/qlnmake bin/yol \
      share/man/man1/qlndump.1.gz share/man/man1/qlnmake.1.gz share/man/man6/yol.6.gz
    for f in 'MIRETON.D$$' MIRETON.DA1 MIRETON.DA2 MIRETON.DA3 MIRETON.DA4 MIRETON.DA5 MIRETON.INS \
      MIRETON.TTL MIRETON.qln walkthrough.test walkthrough.txt; do
      echo "share/yol/games/mireton/$f"
    done
    for f in index.html yol.css yol.js sw.js yol-player.js yol-player.wasm; do
      echo "share/yol/web/$f"
    done
    for doc in "$source_dir"/docs/*.md "$source_dir"/docs/*.regtest; do
      if [ -e "$doc" ]; then echo "share/doc/yol/$(basename "$doc")"; fi
    done
  } | LC_ALL=C sort
}
listed() { LC_ALL=C sort; }

grep -q '^YOL_WEB_PLAYER:BOOL=ON$' "$build/CMakeCache.txt" ||
  fail "the build has no web player to install: configure it with -DYOL_WEB_PLAYER=ON"

echo "-- cmake --install into a DESTDIR"
DESTDIR="$work/dest" cmake --install "$build" --prefix /opt/yol >/dev/null
(cd "$work/dest/opt/yol" && find . -type f | sed 's|^\./||' | listed) >"$work/installed"
expected >"$work/expected"
diff -u "$work/expected" "$work/installed" || fail "cmake --install put other files in place than expected"

echo "-- cpack -G DEB"
rm -f "$build"/yol_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$build"/yol_*.deb)
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./usr/||' | listed >"$work/packaged"
diff -u "$work/expected" "$work/packaged" || fail "the package holds other files than expected"
# Every shared library the programs load must come from a dependency (the
# C++ runtime and ncurses may be linked in statically instead).
depends=$(dpkg-deb -f "$deb" Depends)
needed=$(for p in yol qlnmake qlndump; do readelf -d "$build/$p" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; done | sort -u)
for lib in $needed; do
  case "$lib" in
    libc.so.6 | libm.so.6 | ld-linux*) package=libc6 ;;
    libstdc++.so.6) package=libstdc++6 ;;
    libgcc_s.so.1) package=libgcc-s1 ;;
    libncursesw.so.6) package=libncursesw6 ;;
    libtinfo.so.6) package=libtinfo6 ;;
    *) fail "a program loads $lib, which this check does not know" ;;
  esac
  [[ "$depends" == *"$package "* || "$depends" == *"$package," || "$depends" == *"$package" ]] ||
    fail "the programs load $lib but the package does not depend on $package: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Description | sed -n 2p)" ] || fail "the package has no long description"

echo "-- the unpacked package plays MIRETON to a win"
dpkg-deb -x "$deb" "$work/root"
bin="$work/root/usr/bin"
games="$work/root/usr/share/yol/games/mireton"
mkdir "$work/here"
(cd "$work/here" && { printf '\nN\n'; cat "$games/walkthrough.txt"; } |
  "$bin/yol" --plain --no-delay --seed 1 MIRETON >"$work/play" 2>&1) || fail "yol MIRETON failed: $(tail -5 "$work/play")"
grep -qF '*** Congratulations. You have won the game. ***' "$work/play" ||
  fail "the walkthrough did not win: $(tail -5 "$work/play")"
[ -z "$(ls -A "$work/here")" ] || fail "playing left files in the current directory: $(ls -A "$work/here")"

# On a terminal: the full-screen console draws the status line, so the
# installed program found the terminal's description.
screen() { tmux -L "$socket" capture-pane -p -t play 2>/dev/null || true; }
wait_for() {
  for _ in $(seq 100); do
    [[ "$(screen)" == *"$1"* ]] && return 0
    sleep 0.1
  done
  fail "the full-screen console never showed \"$1\": $(screen)"
}
tmux -L "$socket" new-session -d -s play -x 100 -y 30 \
  "cd '$work/here' && TERM=xterm-256color '$bin/yol' --no-delay MIRETON; sleep 30"
wait_for "Hit <RETURN>"
tmux -L "$socket" send-keys -t play Enter
wait_for "instructions"
tmux -L "$socket" send-keys -t play N Enter
wait_for "SCORE: 0"

echo "-- its tools and manual pages"
"$bin/qlnmake" "$games/MIRETON.qln" -o "$work/compiled" >/dev/null || fail "qlnmake failed on the installed source"
for f in "$work/compiled"/*; do
  cmp -s "$f" "$games/$(basename "$f")" || fail "the installed $(basename "$f") is not what its source compiles to"
done
"$bin/qlndump" "$games/MIRETON" >"$work/dumped.qln" || fail "qlndump failed on the installed game"
(cd "$games" && "$bin/qlnmake" MIRETON.qln -o "$work/tested" --test walkthrough.test >"$work/test.log" 2>&1) ||
  fail "the installed game test failed: $(tail -5 "$work/test.log")"
# The release is written with the package's own web player, found beside
# the installed qlnmake, from a directory with no build tree around.
mkdir "$work/away"
(cd "$work/away" && "$bin/qlnmake" "$games/MIRETON.qln" --release mireton >"$work/release.log" 2>&1) ||
  fail "qlnmake --release failed from the package: $(tail -3 "$work/release.log")"
for f in index.html MIRETON.html MIRETON.iFiction MIRETON.DA1 yol-player.js yol-player.wasm yol.js yol.css; do
  [ -f "$work/away/mireton/$f" ] || fail "the release from the package lacks $f"
done
cmp -s "$work/away/mireton/yol-player.wasm" "$work/root/usr/share/yol/web/yol-player.wasm" ||
  fail "the release's player is not the package's"
python3 "$source_dir/tests/compiler/check_ifiction.py" "$work/away/mireton/MIRETON.iFiction" >/dev/null ||
  fail "the release's record does not read as an iFiction record"
for page in "$work/root/usr/share/man/man6/yol.6.gz" "$work/root/usr/share/man/man1/"*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $(basename "$page") warns: $warnings"
done
echo "install and package: fine ($(basename "$deb"))"
