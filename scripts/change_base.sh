# The commit that the checks of what a change touches (check_format.sh,
# check_tidy.sh) read the change from: where the branch left main, so that
# the branch's commits and what is not committed yet are the change; on main
# itself, the commit before the last, so that the change is main's last
# commit. Nothing in a checkout of one commit. Sourced by those scripts and
# called in the checkout.
change_base() {
  local base
  base=$(git merge-base HEAD main 2>/dev/null || true)
  if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base=$(git rev-parse --verify -q HEAD~1 || true)
  fi
  echo "$base"
}
