#!/usr/bin/env bash
# Checks what a configured build tree installs and what its .deb holds: the same files, the
# program answering --version with the project's version, a man page that renders without
# warnings, the licence and the changelog; and that lintian finds nothing to warn of.
#
#   tests/install/check_install.sh BUILD_DIR    (the .deb made by `cpack` in BUILD_DIR)
source "$(dirname "$0")/check.sh"

build_dir=${1:?usage: check_install.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
version=$(project_version "$build_dir")
shopt -s nullglob
debs=("$build_dir"/symcheck_"$version"-*_*.deb "$build_dir"/symcheck_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] || give_up "expected one .deb of $version in $build_dir, found ${#debs[@]}"
deb=${debs[0]}

# The files below a root, one path a line, sorted; directories left out.
files_below() {
  (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
}

expected_files=$'bin/symcheck\nshare/doc/symcheck/changelog.gz\nshare/doc/symcheck/copyright\nshare/man/man1/symcheck.1.gz'

cmake --install "$build_dir" --prefix "$scratch/installed" --strip >/dev/null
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
answer=$("$program" --version </dev/null)
[ "$answer" = "symcheck $version" ] || fail "--version answered: $(cat -v <<<"$answer")"
if grep -Eq '\.symtab|\.debug' <<<"$(readelf -S "$program")"; then fail "the packaged program is not stripped"; fi
"$program" --help </dev/null | grep -q -- '--version' || fail "--help does not name --version"

page="$scratch/unpacked/usr/share/man/man1/symcheck.1.gz"
warnings=$(zcat "$page" | groff -man -ww -z -Tutf8 2>&1)
[ -z "$warnings" ] || fail "the man page warns: $warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)
for section in NAME SYNOPSIS DESCRIPTION INPUT "CONSOLE MODE" "EXIT STATUS" ENVIRONMENT SIGNALS EXAMPLES; do
  grep -qx "$section" <<<"$rendered" || fail "the man page has no $section section"
done

# The title line names the version, and the NAME line is one that the whatis index keeps whole.
zcat "$page" | grep -q "^\\.TH SYMCHECK 1 [0-9-]* \"symcheck $version\"" ||
  fail "the man page's title line does not carry $version: $(zcat "$page" | grep -m1 '^\.TH')"
whatis_line=$(lexgrog "$page" | sed 's/^[^"]*"//; s/"$//')
[ "$whatis_line" = "symcheck - ask for a 4x4 integer matrix and tell whether it is symmetric" ] ||
  fail "whatis would read: $whatis_line"

# The copyright file in Debian's form holds LICENSE's notice and terms; the changelog's newest
# entry is this version's.
doc="$scratch/unpacked/usr/share/doc/symcheck"
grep -qx 'Copyright: 2026 the symcheck authors' "$doc/copyright" || fail "the copyright file names no holder"
grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file names no licence"
terms=$(awk 'terms; /^License: Expat$/ && ++seen == 2 { terms = 1 }' "$doc/copyright" | sed 's/^ //; s/^\.$//')
[ "$terms" = "$(sed '1,/^Copyright/d' "$source_dir/LICENSE" | sed '1{/^$/d}')" ] ||
  fail "the copyright file's terms are not LICENSE's"
newest=$(zcat "$doc/changelog.gz" | head -1)
[[ $newest == "symcheck ($version) "* ]] || fail "the changelog's newest entry is: $newest"

lint=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian on the .deb:"$'\n'"$lint"

finish "$deb and cmake --install both give the program, the man page, the copyright and the changelog; lintian is content"
