#!/usr/bin/env bash
# Checks what a configured build tree installs and what its .deb holds: the same two files, the
# program answering --version with the project's version, and a man page that renders without
# warnings.
#
#   tests/install/check_install.sh BUILD_DIR    (the .deb made by `cpack` in BUILD_DIR)
source "$(dirname "$0")/check.sh"

build_dir=${1:?usage: check_install.sh BUILD_DIR}
version=$(project_version "$build_dir")
shopt -s nullglob
debs=("$build_dir"/symcheck_"$version"-*_*.deb "$build_dir"/symcheck_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] || give_up "expected one .deb of $version in $build_dir, found ${#debs[@]}"
deb=${debs[0]}

# The files below a root, one path a line, sorted; directories left out.
files_below() {
  (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
}

expected_files=$'bin/symcheck\nshare/man/man1/symcheck.1'

cmake --install "$build_dir" --prefix "$scratch/installed" >/dev/null
installed=$(files_below "$scratch/installed")
[ "$installed" = "$expected_files" ] || fail "cmake --install gave:"$'\n'"$installed"

listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort)
[ "$listed" = "$(sed 's|^|usr/|' <<<"$expected_files")" ] || fail "the .deb lists:"$'\n'"$listed"

[ "$(dpkg-deb -f "$deb" Package)" = symcheck ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version: $(dpkg-deb -f "$deb" Version)"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no dependency on the C library"

dpkg-deb -x "$deb" "$scratch/unpacked"
for file in $expected_files; do
  cmp -s "$scratch/installed/$file" "$scratch/unpacked/usr/$file" ||
    fail "$file differs between cmake --install and the .deb"
done

program="$scratch/unpacked/usr/bin/symcheck"
[ -x "$program" ] || fail "the packaged program is not executable"
answer=$("$program" --version </dev/null | tr -d '\r')
[ "$answer" = "symcheck $version" ] || fail "--version answered: $answer"
"$program" --help </dev/null | grep -q -- '--version' || fail "--help does not name --version"

page="$scratch/unpacked/usr/share/man/man1/symcheck.1"
warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
[ -z "$warnings" ] || fail "the man page warns: $warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)
for section in NAME SYNOPSIS DESCRIPTION INPUT "CONSOLE MODE" "EXIT STATUS" ENVIRONMENT SIGNALS EXAMPLES; do
  grep -qx "$section" <<<"$rendered" || fail "the man page has no $section section"
done

finish "$deb and cmake --install both give bin/symcheck and share/man/man1/symcheck.1"
