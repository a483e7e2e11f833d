#!/usr/bin/env bash
# Fails, naming the file and the line, on any include in src/ or tools/ that
# reaches up or sideways through the layers of the player:
#   format text world platform console parser narration engine verbs control
# A layer includes only itself and the layers before it. A front end
# (src/frontends/NAME) sees the core only through its seam: the platform's
# interfaces, the formats, the texts and the session (control/session.h); it
# includes its own folder, and may build on the POSIX services of
# src/frontends/posix (the browser's front end and the RemGlk protocol's also
# on the protocol's events and JSON reader of src/frontends/json). main.cpp sees the same seam and every front end.
# The author's tools (src/compiler, tools/) use only format and text. Terminal
# libraries belong to the front ends alone.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

layers=(format text world platform console parser narration engine verbs control)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

# What a front end may include of the core: folders, and one header.
seam="format text platform control/session.h"

# The folders (or headers) a file may include, by where the file lies.
allowed_for() {
  local file=$1
  case "$file" in
    src/main.cpp) echo "$seam frontends" ;;
    src/compiler/*) echo "format text compiler" ;;
    tools/*) echo "format text compiler" ;;
    src/frontends/posix/*) echo "$seam frontends/posix" ;;
    src/frontends/web/*) echo "$seam frontends/web frontends/json frontends/posix" ;;
    src/frontends/remglk/*) echo "$seam frontends/remglk frontends/json frontends/posix" ;;
    src/frontends/*/*)
      local name=${file#src/frontends/}
      echo "$seam frontends/${name%%/*} frontends/posix" ;;
    src/*/*)
      local layer=${file#src/}
      layer=${layer%%/*}
      [ -n "${rank[$layer]+x}" ] || { echo "?"; return; }
      echo "${layers[*]:0:$((rank[$layer] + 1))}" ;;
    *) echo "?" ;;
  esac
}

status=0
while IFS= read -r file; do
  allowed=$(allowed_for "$file")
  if [ "$allowed" = "?" ]; then
    echo "$file: lies in no layer (${layers[*]}, frontends, compiler)"
    status=1
    continue
  fi
  while IFS=: read -r line include; do
    folder=${include%/*}
    ok=0
    for a in $allowed; do
      if [ "$include" = "$a" ] || [ "$folder" = "$a" ] || [ "${folder#"$a"/}" != "$folder" ]; then ok=1; break; fi
    done
    if [ $ok = 0 ]; then
      echo "$file:$line: includes \"$include\", which lies above or beside it (it may include: $allowed)"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
  case "$file" in
    src/frontends/*|src/main.cpp) ;;
    *)
      while IFS= read -r hit; do
        echo "$file:${hit%%:*}: a terminal library belongs to a front end"
        status=1
      done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(n?curses|ncursesw/|termios|term\.h)' "$file" || true)
      ;;
  esac
done < <(find src tools -name '*.h' -o -name '*.cpp' | sort)

[ $status = 0 ] && echo "includes reach only downwards"
exit $status
