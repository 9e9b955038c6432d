#!/bin/sh
# Runs every fuzz target in build-fuzz/ for the given number of seconds, starting from its
# committed seeds in fuzz/corpus/<name>/. New inputs gather in build-fuzz/corpus/<name>/ (the
# committed seeds stay as they are); an input that fails is kept in build-fuzz/artifacts/ and
# makes the run fail. The targets run side by side, as many at once as there are cores, so that
# each has a core of its own for its seconds.
set -eu

seconds=${1:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
cores=$(nproc 2>/dev/null || echo 1)
artifacts="$build/artifacts"
mkdir -p "$artifacts"

# One target's run; its exit status is left in build-fuzz/<name>.status.
fuzz_one() {
  name=$1
  seeds="$root/fuzz/corpus/$name"
  work="$build/corpus/$name"
  mkdir -p "$work" "$seeds"
  status=0
  "$build/${name}_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$work" "$seeds" \
      >"$build/$name.log" 2>&1 || status=$?
  echo "$status" >"$build/$name.status"
}

names=
running=
for target in "$build"/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target" _fuzz)
  names="$names $name"
  echo "fuzz $name: $seconds s"
  fuzz_one "$name" &
  running="$running $!"
  set -- $running
  if [ $# -ge "$cores" ]; then
    wait "$1"
    shift
    running="$*"
  fi
done
for pid in $running; do wait "$pid"; done

failed=0
for name in $names; do
  if [ "$(cat "$build/$name.status")" != 0 ]; then
    echo "fuzz $name: FAILED (see $build/$name.log; inputs in $artifacts/)"
    tail -n 30 "$build/$name.log"
    failed=1
  else
    echo "fuzz $name:"
    grep -E '^stat::number_of_executed_units|^Done' "$build/$name.log" || true
  fi
done
exit $failed
