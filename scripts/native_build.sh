# The native build in build/, configured the one way that play.sh, web.sh and
# test.sh share (CMakePresets.json), so that whichever runs first, the others
# find it as they need it: the same flags (nothing is rebuilt for another
# script's sake), and the tests whenever GoogleTest is there (test.sh insists
# on them). Sourced by those scripts.
#   native_build PRESET [TARGET...]  configures build/ with the preset
#                                    ("default" or "tests") and builds the
#                                    targets named, or everything.
native_build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build build --target "$@"
  else
    cmake --build build
  fi
}
