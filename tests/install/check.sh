# What the install checks share, sourced by each: failures counted and reported under the check's
# name, the project's version read from a configured build tree, a scratch folder, and the end.
set -euo pipefail

check_name=$(basename "$0" .sh)
failures=0
fail() {
  echo "$check_name: $*" >&2
  failures=$((failures + 1))
}

# Stops the check at once: what follows cannot be checked.
give_up() {
  echo "$check_name: $*" >&2
  exit 1
}

# The VERSION of the CMake project, as the build tree's cache holds it.
project_version() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt")
  [ -n "$version" ] || give_up "no project version in $1"
  echo "$version"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Ends the check: with the count of failures, or with the given line when there were none.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$check_name: $failures failure(s)" >&2
    exit 1
  fi
  echo "$check_name: $*"
}
