#!/usr/bin/env bash
# Fails, showing the difference, when the lines a change touches in the C++
# sources are not laid out as .clang-format says. The change is the branch's
# commits since it left main and what is not committed yet; on main itself,
# its last commit. The tree is not reformatted as a whole, so only the lines
# touched are held to the style.
set -euo pipefail
source "$(dirname "$0")/change_base.sh"
cd "${1:-$(dirname "$0")/..}"
git rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout: nothing to check"; exit 0; }
base=$(change_base)
[ -n "$base" ] || { echo "no earlier commit: nothing to check"; exit 0; }
diff=$(git clang-format --binary clang-format --diff --extensions h,cpp "$base" -- src tools tests bench fuzz || true)
case "$diff" in
  ""|"no modified files to format"|"clang-format did not modify any files")
    echo "the changed lines follow .clang-format"
    exit 0 ;;
esac
echo "$diff"
echo "the lines above do not follow .clang-format (git clang-format $base lays them out)"
exit 1
