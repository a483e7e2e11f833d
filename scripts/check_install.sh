#!/usr/bin/env bash
# Checks what a build installs and packages, as a user meets it:
#   scripts/check_install.sh BUILD_DIR
# 1. `cmake --install` into a temporary DESTDIR puts exactly the expected
#    files in place;
# 2. `cpack -G DEB` makes a package with those files (dpkg-deb --contents)
#    and the runtime libraries as dependencies;
# 3. the package, unpacked into a temporary root, plays MIRETON's walkthrough
#    to a win from an empty directory (the installed game is found beside the
#    program), its tools compile the installed source back into the installed
#    game files byte for byte, and its manual pages render.
set -euo pipefail
build=$(cd "${1:?usage: check_install.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

# The files an install holds, below its prefix, in sorted order.
expected() {
  {
    printf '%s\n' bin/qlndump bin/qlnmake bin/yol \
      share/man/man1/qlndump.1.gz share/man/man1/qlnmake.1.gz share/man/man6/yol.6.gz
    for f in 'MIRETON.D$$' MIRETON.DA1 MIRETON.DA2 MIRETON.DA3 MIRETON.DA4 MIRETON.DA5 MIRETON.INS \
      MIRETON.TTL MIRETON.qln walkthrough.txt; do
      echo "share/yol/games/mireton/$f"
    done
    for doc in "$source_dir"/docs/*.md; do
      if [ -e "$doc" ]; then echo "share/doc/yol/$(basename "$doc")"; fi
    done
  } | LC_ALL=C sort
}
listed() { LC_ALL=C sort; }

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
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libncursesw6 libstdc++6 libc6; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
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

echo "-- its tools and manual pages"
"$bin/qlnmake" "$games/MIRETON.qln" -o "$work/compiled" || fail "qlnmake failed on the installed source"
for f in "$work/compiled"/*; do
  cmp -s "$f" "$games/$(basename "$f")" || fail "the installed $(basename "$f") is not what its source compiles to"
done
"$bin/qlndump" "$games/MIRETON" >"$work/dumped.qln" || fail "qlndump failed on the installed game"
for page in "$work/root/usr/share/man/man6/yol.6.gz" "$work/root/usr/share/man/man1/"*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $(basename "$page") warns: $warnings"
done
echo "install and package: fine ($(basename "$deb"))"
