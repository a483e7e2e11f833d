#!/usr/bin/env bash
# Fails, showing the findings, when clang-tidy finds a fault (the checks of
# .clang-tidy) in a C++ source of src/ or tools/ (or of the PATHs given) that
# a change touches:
#   scripts/check_tidy.sh [TREE] [BUILD_DIR [PATH...]]
# The change is the one scripts/check_format.sh reads (scripts/change_base.sh
# names where it starts): the branch's commits since it left main and what
# is not committed yet (new files too); on main itself, its last commit. A
# source is checked through the build's compile commands
# (BUILD_DIR/compile_commands.json, written by every configure; by default
# TREE/build); a header through the build's own file that compiles
# it alone (BUILD_DIR/header-checks/), so that it is read with its layer's
# includes. A source the build does not compile (the browser's front end in
# the native build) is named and passed over. A build by em++ (build-web/,
# the one that compiles the browser's front end) serves too: its compile
# commands leave em++'s own flags (its sysroot, the wasm target, its
# defines) to em++, so clang-tidy is given them as em++ gives them to clang.
set -euo pipefail
source "$(dirname "$0")/change_base.sh"
tree=${1:-$(dirname "$0")/..}
build=$(cd "${2:-$tree/build}" && pwd -P)
paths=("${@:3}")
[ ${#paths[@]} -gt 0 ] || paths=(src tools)
cd "$tree"
root=$(pwd -P)
git rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout: nothing to check"; exit 0; }
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure the build first"; exit 1; }
base=$(change_base)
[ -n "$base" ] || { echo "no earlier commit: nothing to check"; exit 0; }

# The compile units that read what changed, once each.
units=()
while IFS= read -r file; do
  [ -f "$file" ] || continue
  case "$file" in
    *.h) unit="$build/header-checks/${file#src/}"; unit="${unit%.h}.cpp" ;;
    *) unit="$root/$file" ;;
  esac
  if grep -qF "\"file\": \"$unit\"" "$build/compile_commands.json"; then
    units+=("$unit")
  else
    echo "$file: not compiled by $build, not checked"
  fi
done < <({
  git diff --name-only --diff-filter=d "$base" -- "${paths[@]}"
  git ls-files --others --exclude-standard -- "${paths[@]}"
} | grep -E '\.(cpp|h)$' | sort -u)
[ ${#units[@]} -gt 0 ] || { echo "no C++ source changed: nothing for clang-tidy"; exit 0; }

# em++'s own flags go before the build's, where em++ puts them.
extra=()
if grep -qE '"command": "[^ "]*em\+\+ ' "$build/compile_commands.json"; then
  command -v em++ >/dev/null || { echo "$build is built by em++, which is not installed"; exit 1; }
  for flag in $(em++ --cflags); do extra+=("--extra-arg-before=$flag"); done
fi

jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${units[@]}" | xargs -P "$jobs" -n 1 clang-tidy -p "$build" "${extra[@]}" --quiet --warnings-as-errors='*' >"$log" 2>&1 ||
  status=$?
if [ $status -ne 0 ] || grep -qE '(warning|error):' "$log"; then
  # The counts of what clang-tidy's filters left out say nothing here.
  grep -vE '^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$' "$log" || true
  echo "clang-tidy finds the faults above in the ${#units[@]} files the change touches (since $base)"
  exit 1
fi
echo "clang-tidy finds nothing in the ${#units[@]} files the change touches"
