#!/bin/sh
# Runs every fuzz target in build-fuzz/ for the given number of seconds, starting from its
# committed seeds in fuzz/corpus/<name>/. New inputs gather in build-fuzz/corpus/<name>/ (the
# committed seeds stay as they are); an input that fails is kept in build-fuzz/artifacts/ and
# makes the run fail.
set -eu

seconds=${1:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
status=0

for target in "$build"/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target" _fuzz)
  seeds="$root/fuzz/corpus/$name"
  work="$build/corpus/$name"
  artifacts="$build/artifacts"
  mkdir -p "$work" "$artifacts" "$seeds"
  echo "fuzz $name: $seconds s"
  if ! "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "$work" "$seeds" >"$build/$name.log" 2>&1; then
    echo "fuzz $name: FAILED (see $build/$name.log; inputs in $artifacts/)"
    tail -n 30 "$build/$name.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/$name.log" || true
  fi
done
exit $status
