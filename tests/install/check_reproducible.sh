#!/usr/bin/env bash
# Checks that the downloads of the last commit are the same byte for byte however they are made:
# two fresh clones at paths of different lengths, each given `make dist` in its turn (so at
# different times), in time zones a day apart, under different umasks, with no SOURCE_DATE_EPOCH
# given, so that each build takes its time from the commit as `make dist` does anywhere.
#
#   tests/install/check_reproducible.sh [JOBS]
source "$(dirname "$0")/check.sh"

jobs=${1:-2}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
commit=$(git -C "$source_dir" rev-parse HEAD 2>/dev/null) || give_up "$source_dir is not a git checkout"

# Clones the commit into the folder and makes its downloads there, in the time zone and umask
# given; the log is kept beside the clone.
make_downloads() {
  local clone=$1 zone=$2 mask=$3
  mkdir -p "$(dirname "$clone")"
  git clone -q --no-checkout "$source_dir" "$clone"
  git -C "$clone" checkout -q --detach "$commit"
  (cd "$clone" && umask "$mask" &&
    env -u SOURCE_DATE_EPOCH TZ="$zone" make --no-print-directory dist JOBS="$jobs") \
    >"$clone.log" 2>&1 || give_up "make dist failed in $clone:"$'\n'"$(tail -20 "$clone.log")"
}

first="$scratch/a"
second="$scratch/a-clone-at-a-much-longer-path/of/the/same/commit"
# The zones are POSIX TZ strings, which need no time zone database: UTC+14 and UTC-10.
make_downloads "$first" XST-14 022
make_downloads "$second" YST10 002

listed=$(cd "$first/dist" && ls -1)
[ "$listed" = "$(cd "$second/dist" && ls -1)" ] || fail "the two builds made other downloads"
for download in $listed; do
  cmp -s "$first/dist/$download" "$second/dist/$download" || fail "$download differs between the two builds"
done

finish "the downloads of $(git -C "$source_dir" log -1 --format=%h) are the same from both clones:" $listed
