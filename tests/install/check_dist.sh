#!/usr/bin/env bash
# Checks the downloads that `make dist` puts in a folder, as a user would meet them: each archive
# unpacks to exactly its files, the texts are in the form their system reads, and the program in
# each one runs under its own runner: the Linux program directly, symcheck.exe under wine,
# SYMCHECK.COM in dosbox, the web pages in headless chromium (the page tests of tests/web, whose
# node modules `npm ci` put in place) and the node runner under node. The unpacked Linux program
# is the reference for the others. The Linux archives' static programs run the shared plain
# cases against the host build: the x86-64 one directly, the arm64 one under qemu-aarch64-static,
# called by name (binfmt may not be set up for it).
#
#   tests/install/check_dist.sh PACKAGE_BUILD DIST_DIR GIVEN_PROGRAM_TESTS
# GIVEN_PROGRAM_TESTS is tests/install/given_program_test.cpp built. WINEPREFIX, when set, names
# the wine prefix to use; otherwise one is made in a scratch folder.
source "$(dirname "$0")/check.sh"

usage='usage: check_dist.sh PACKAGE_BUILD DIST_DIR GIVEN_PROGRAM_TESTS'
package_build=${1:?$usage}
dist=${2:?$usage}
given_program_tests=$(realpath "${3:?$usage}")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
version=$(project_version "$package_build")
arch=$(dpkg --print-architecture)
deb=symcheck_${version}_$arch.deb
windows_zip=symcheck-$version-windows-x64.zip
dos_zip=symcheck-$version-dos.zip
web_page=symcheck-$version.html
web_zip=symcheck-$version-web.zip
linux_machines=(x86_64 aarch64)

# A plain run whose output every build must match byte for byte: hexadecimal, a value that keeps
# its low 16 bits, DOS line ends, tokens behind the sixteenth, and passes that differ.
printf '1 2 3 4\r\n2 5 $6 7\r\n$13 7 8 9\r\n65540 7 9 10\r\n5 5\r\n' >"$scratch/input"

# What --version writes, as od -c shows it: the name and the version, the line ended as the
# system ends its lines (LF on Linux, CR LF on Windows).
version_answer() {
  printf 'symcheck %s%s' "$version" "$1" | od -An -c | tr -s ' '
}

# The names in an archive, one a line, in the archive's order.
names_in() {
  unzip -Z1 "$1"
}

# True when the file is lines that all end with CR LF, the last one included, with no CR
# anywhere else.
all_crlf() {
  [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' \n')" = 0d0a ] &&
    [ "$(LC_ALL=C grep -c $'\r$' "$1")" = "$(wc -l <"$1")" ] &&
    ! LC_ALL=C sed 's/\r$//' "$1" | LC_ALL=C grep -q $'\r'
}

# The text a download should hold for a source text: the version filled in, CR LF line ends.
expected_text() {
  sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$source_dir/$1"
}

listed=$(cd "$dist" && ls -1 | LC_ALL=C sort)
wanted=$(printf '%s\n' "$deb" "$windows_zip" "$dos_zip" "$web_page" "$web_zip" \
  "${linux_machines[@]/#/symcheck-$version-linux-}" | sed '/linux-/s/$/.tar.gz/' | LC_ALL=C sort)
[ "$listed" = "$wanted" ] || fail "$dist holds:"$'\n'"$listed"$'\n'"instead of:"$'\n'"$wanted"

# Linux: the .deb's program answers --version and runs the plain case.
host="$scratch/deb/usr/bin/symcheck"
if dpkg-deb -x "$dist/$deb" "$scratch/deb" 2>/dev/null && [ -x "$host" ]; then
  "$host" --version </dev/null >"$scratch/host.version" || fail "the .deb's program --version ended with $?"
  [ "$(od -An -c "$scratch/host.version" | tr -s ' ')" = "$(version_answer $'\n')" ] ||
    fail "the .deb's program answered --version with: $(cat -v "$scratch/host.version")"
  "$host" <"$scratch/input" >"$scratch/host.out" || fail "the .deb's program ended with $?"
  grep -q 'Ne simmetrichna' "$scratch/host.out" || fail "the .deb's program wrote no verdict"
else
  fail "$deb has no usr/bin/symcheck"
  : >"$scratch/host.out"
fi

# Windows: symcheck.exe, README.txt and LICENSE.txt, the texts in CR LF; the program under wine.
if [ -f "$dist/$windows_zip" ]; then
  [ "$(names_in "$dist/$windows_zip")" = $'symcheck.exe\nREADME.txt\nLICENSE.txt' ] ||
    fail "$windows_zip holds: $(names_in "$dist/$windows_zip" | tr '\n' ' ')"
  unzip -q "$dist/$windows_zip" -d "$scratch/windows"
  readme="$scratch/windows/README.txt"
  all_crlf "$readme" || fail "README.txt has a line end that is not CR LF"
  cmp -s "$readme" <(expected_text doc/windows-readme.txt) || fail "README.txt is not doc/windows-readme.txt"
  all_crlf "$scratch/windows/LICENSE.txt" || fail "LICENSE.txt has a line end that is not CR LF"
  cmp -s "$scratch/windows/LICENSE.txt" <(expected_text LICENSE) || fail "LICENSE.txt is not LICENSE"
  export WINEPREFIX=${WINEPREFIX:-$scratch/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
  mkdir -p "$(dirname "$WINEPREFIX")"  # wine makes the prefix itself, but not the folder it goes in
  exe="$scratch/windows/symcheck.exe"
  # Stripped of symbols and debug information, with a fixed time stamp, and the version resource
  # that Properties, Details shows, made of the project's version.
  objdump=x86_64-w64-mingw32-objdump
  grep -qx 'no symbols' <<<"$("$objdump" -t "$exe")" || fail "symcheck.exe has a symbol table"
  if grep -q '\.debug' <<<"$("$objdump" -h "$exe")"; then fail "symcheck.exe has debug information"; fi
  stamp=$(TZ=UTC "$objdump" -p "$exe" | sed -n 's/^Time\/Date[[:space:]]*//p')
  [ "$stamp" = 'Thu Jan  1 00:00:00 1970' ] || fail "symcheck.exe is stamped with $stamp, not 0"
  resource=$(python3 "$source_dir/tests/install/pe_version.py" "$exe")
  for entry in "fixed FileVersion=$version.0" "fixed ProductVersion=$version.0" "FileVersion=$version" \
               "ProductVersion=$version" "ProductName=symcheck" "OriginalFilename=symcheck.exe" \
               "LegalCopyright=Copyright (c) 2026 the symcheck authors, MIT License"; do
    grep -qxF "$entry" <<<"$resource" || fail "symcheck.exe's version resource has no $entry"
  done
  timeout 120 wine "$exe" --version </dev/null >"$scratch/windows.version" 2>"$scratch/wine.log" ||
    fail "symcheck.exe --version ended with $?: $(head -c 300 "$scratch/wine.log")"
  [ "$(od -An -c "$scratch/windows.version" | tr -s ' ')" = "$(version_answer $'\r\n')" ] ||
    fail "symcheck.exe answered --version with: $(cat -v "$scratch/windows.version")"
  timeout 60 wine "$exe" <"$scratch/input" >"$scratch/windows.out" || fail "symcheck.exe ended with $?"
  cmp -s "$scratch/host.out" "$scratch/windows.out" || fail "symcheck.exe wrote other bytes than the .deb's program"
fi

# DOS: SYMCHECK.COM, READ.ME and LICENSE.TXT under 8.3 names, the texts in code page 437 with
# CR LF; the program in dosbox, headless. It takes no command line, so --version is ignored there
# and the plain run goes ahead; the version it was built as is the one in its image.
if [ -f "$dist/$dos_zip" ]; then
  [ "$(names_in "$dist/$dos_zip")" = $'SYMCHECK.COM\nREAD.ME\nLICENSE.TXT' ] ||
    fail "$dos_zip holds: $(names_in "$dist/$dos_zip" | tr '\n' ' ')"
  if names_in "$dist/$dos_zip" | grep -Evq '^[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?$'; then
    fail "$dos_zip has a name that is not 8.3"
  fi
  drive="$scratch/dos/drive"
  mkdir -p "$drive"
  unzip -q "$dist/$dos_zip" -d "$drive"
  readme="$drive/READ.ME"
  all_crlf "$readme" || fail "READ.ME has a line end that is not CR LF"
  cmp -s "$readme" <(expected_text doc/dos-readme.txt | iconv -f UTF-8 -t CP437) ||
    fail "READ.ME is not doc/dos-readme.txt in code page 437"
  all_crlf "$drive/LICENSE.TXT" || fail "LICENSE.TXT has a line end that is not CR LF"
  cmp -s "$drive/LICENSE.TXT" <(expected_text LICENSE | iconv -f UTF-8 -t CP437) ||
    fail "LICENSE.TXT is not LICENSE in code page 437"
  grep -aq "symcheck $version" "$drive/SYMCHECK.COM" || fail "SYMCHECK.COM is not the build of $version"
  cp "$scratch/input" "$drive/IN.TXT"
  # The READ.ME's way in the emulator, whose shell has no pipes: a mounted folder, and the input
  # redirected from a file there. Its command runs as written, on the file it names.
  emulator_command=$(awk '/DOSBox.s own/ { shell = 1 } shell && /^    C:\\>/ { sub(/^    C:\\>/, ""); print; exit }' \
    "$readme" | tr -d '\r')
  grep -aq '^    Z:\\>MOUNT C ' "$readme" || fail "READ.ME does not say how to mount a folder in the emulator"
  matrix=$(sed -n 's/^SYMCHECK < \([A-Z.]*\) > [A-Z.]*$/\1/p' <<<"$emulator_command")
  result=$(sed -n 's/^SYMCHECK < [A-Z.]* > \([A-Z.]*\)$/\1/p' <<<"$emulator_command")
  [ -n "$matrix" ] && [ -n "$result" ] ||
    fail "READ.ME gives no redirected run for the emulator, but: $emulator_command"
  cp "$scratch/input" "$drive/${matrix:-MATRIX.TXT}"
  printf '@echo off\r\nSYMCHECK --version < IN.TXT > OUT.TXT\r\nif not errorlevel 1 echo 0>RC.TXT\r\n%s\r\nexit\r\n' \
    "$emulator_command" >"$drive/RUN.BAT"
  cat >"$scratch/dos/dosbox.conf" <<EOF
[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
core=normal
cputype=386
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
[autoexec]
mount c "$drive"
c:
call RUN.BAT
exit
EOF
  (cd "$scratch/dos" && HOME="$scratch/dos" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 60 dosbox -conf dosbox.conf </dev/null >dosbox.log 2>&1) || fail "dosbox did not end by itself"
  [ "$(tr -d '\r\n' <"$drive/RC.TXT" 2>/dev/null)" = 0 ] || fail "SYMCHECK.COM did not end with 0"
  cmp -s "$scratch/host.out" "$drive/OUT.TXT" || fail "SYMCHECK.COM wrote other bytes than the .deb's program"
  cmp -s "$scratch/host.out" "$drive/${result:-RESULT.TXT}" ||
    fail "READ.ME's command in the emulator did not give the .deb's program's bytes"
fi

# The web: the server's files, the one-file page, the node runner, README.txt and LICENSE.txt; the
# one-file page beside them too, with the licence in a comment and the version in its title.
# The page tests run both pages from the unpacked folder.
if [ -f "$dist/$web_zip" ]; then
  [ "$(names_in "$dist/$web_zip")" = $'index.html\nsymcheck.html\nsymcheck.css\nsymcheck.js\nsymcheck.svg\nsymcheck-cursor.png\nsymcheck.wasm\nsymcheck.mjs\nREADME.txt\nLICENSE.txt' ] ||
    fail "$web_zip holds: $(names_in "$dist/$web_zip" | tr '\n' ' ')"
  web="$scratch/web"
  unzip -q "$dist/$web_zip" -d "$web"
  cmp -s "$web/README.txt" <(sed "s/@VERSION@/$version/g" "$source_dir/doc/web-readme.txt") ||
    fail "the web README.txt is not doc/web-readme.txt"
  cmp -s "$web/LICENSE.txt" "$source_dir/LICENSE" || fail "the web LICENSE.txt is not LICENSE"
  # The comment: the line after the doctype opens it, LICENSE follows whole, and then it closes.
  [ "$(sed -n '3,/^-->$/p' "$dist/$web_page" | sed '$d')" = "$(cat "$source_dir/LICENSE")" ] &&
    [ "$(sed -n 2p "$dist/$web_page")" = '<!--' ] || fail "$web_page does not carry LICENSE in a comment"
  for page in "$dist/$web_page" "$web/index.html"; do
    grep -q "<title>symcheck $version</title>" "$page" || fail "$(basename "$page") has no title with $version"
  done
  timeout 60 node "$web/symcheck.mjs" <"$scratch/input" >"$scratch/web.out" || fail "symcheck.mjs ended with $?"
  cmp -s "$scratch/host.out" "$scratch/web.out" || fail "symcheck.mjs wrote other bytes than the .deb's program"
  # With standard output closed the .deb's program ends with 6; node puts /dev/null there before
  # the runner starts, so the run ends with 0, as the README says.
  status=0; "$host" <"$scratch/input" >&- || status=$?
  [ "$status" = 6 ] || fail "the .deb's program with standard output closed ended with $status"
  status=0; timeout 60 node "$web/symcheck.mjs" <"$scratch/input" >&- || status=$?
  [ "$status" = 0 ] || fail "symcheck.mjs with standard output closed ended with $status, not as the README says"
  cmp -s "$dist/$web_page" "$web/symcheck.html" || fail "the web .zip's symcheck.html is not $web_page"
  WEB_BUILD="$web" timeout 120 node --test "$source_dir/tests/web/pages.test.mjs" >"$scratch/pages.log" 2>&1 ||
    fail "the pages do not run from the download:"$'\n'"$(grep -E '^not ok|Error' "$scratch/pages.log" | head -5)"
fi

# Linux: each archive is one folder of the static program, the man page, README.md and LICENSE;
# the program is for its machine, linked statically, and runs the shared plain cases.
for machine in "${linux_machines[@]}"; do
  name=symcheck-$version-linux-$machine
  archive=$name.tar.gz
  [ -f "$dist/$archive" ] || continue
  listed=$(tar -tzf "$dist/$archive")
  [ "$listed" = "$(printf '%s\n' "$name/" "$name/LICENSE" "$name/README.md" "$name/symcheck" "$name/symcheck.1")" ] ||
    fail "$archive holds: $(tr '\n' ' ' <<<"$listed")"
  owners=$(tar -tvzf "$dist/$archive" | awk '{ print $1, $2 }' | sort -u | tr '\n' ' ')
  [ "$owners" = "-rw-r--r-- 0/0 -rwxr-xr-x 0/0 drwxr-xr-x 0/0 " ] || fail "$archive's modes and owners: $owners"
  mkdir -p "$scratch/linux-$machine"
  tar -xzf "$dist/$archive" -C "$scratch/linux-$machine"
  folder="$scratch/linux-$machine/$name"
  cmp -s "$folder/LICENSE" "$source_dir/LICENSE" || fail "$archive's LICENSE is not LICENSE"
  cmp -s "$folder/README.md" "$source_dir/README.md" || fail "$archive's README.md is not README.md"
  grep -q "^\.TH SYMCHECK 1 [0-9-]* \"symcheck $version\"" "$folder/symcheck.1" ||
    fail "$archive's man page is not the one of $version"
  program="$folder/symcheck"
  case $machine in
    x86_64) wanted_machine='Advanced Micro Devices X86-64'; runner=() ;;
    aarch64) wanted_machine='AArch64'; runner=(qemu-aarch64-static) ;;
  esac
  grep -q "Machine:[[:space:]]*$wanted_machine\$" <<<"$(readelf -h "$program" 2>&1)" ||
    fail "$archive's program is not for $machine"
  if grep -q 'INTERP' <<<"$(readelf -l "$program" 2>&1)"; then fail "$archive's program is not static"; fi
  if grep -Eq '\.symtab|\.debug' <<<"$(readelf -S "$program" 2>&1)"; then
    fail "$archive's program is not stripped"
  fi
  "${runner[@]}" "$program" --version </dev/null >"$scratch/$machine.version" ||
    fail "$archive's program --version ended with $?"
  [ "$(od -An -c "$scratch/$machine.version" | tr -s ' ')" = "$(version_answer $'\n')" ] ||
    fail "$archive's program answered --version with: $(cat -v "$scratch/$machine.version")"
  # The cases start the program by a path, so the emulator's call goes in a script.
  given=$program
  if [ ${#runner[@]} -gt 0 ]; then
    given="$scratch/$machine-under-emulator"
    printf '#!/bin/sh\nexec %s "%s" "$@"\n' "${runner[*]}" "$program" >"$given"
    chmod +x "$given"
  fi
  SYMCHECK_GIVEN_PROGRAM=$given "$given_program_tests" --gtest_brief=1 >"$scratch/$machine.cases" 2>&1 ||
    fail "$archive's program on the plain cases:"$'\n'"$(grep -E '^\[  FAILED|Failure|Which is|Expected' "$scratch/$machine.cases" | head -12)"
done

finish "$deb, $windows_zip, $dos_zip, $web_page, $web_zip and the Linux archives unpack, and each program inside runs"
