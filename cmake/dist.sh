#!/usr/bin/env bash
# Makes what a user downloads, in one folder: the .deb as CPack made it, a Windows .zip of
# symcheck.exe, README.txt and LICENSE.txt, a DOS .zip of SYMCHECK.COM, READ.ME and LICENSE.TXT,
# the web page in one file (the licence in a comment), and a .zip of the page's files for a web
# server with the node runner, README.txt and LICENSE.txt; and for Linux on x86-64 and on arm64
# a .tar.gz of the static program with its man page, README.md and LICENSE. The names carry the
# version of the CMake project, read from the package tree's cache.
#
#   cmake/dist.sh PACKAGE_BUILD WINDOWS_BUILD DOS_BUILD WEB_BUILD LINUX_X86_64_BUILD \
#                 LINUX_AARCH64_BUILD OUT_DIR
set -euo pipefail

usage='usage: dist.sh PACKAGE_BUILD WINDOWS_BUILD DOS_BUILD WEB_BUILD LINUX_X86_64_BUILD LINUX_AARCH64_BUILD OUT_DIR'
package_build=${1:?$usage}
windows_build=${2:?$usage}
dos_build=${3:?$usage}
web_build=${4:?$usage}
linux_x86_64_build=${5:?$usage}
linux_aarch64_build=${6:?$usage}
out=${7:?$usage}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$package_build/CMakeCache.txt")
[ -n "$version" ] || { echo "dist: no project version in $package_build" >&2; exit 1; }

# Every file in the archives carries one time, SOURCE_DATE_EPOCH or else that of the last commit,
# so the same sources give the same archives byte for byte.
stamp=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || date +%s)}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A text for the download: the version filled in, lines ended with CR LF.
with_crlf() {
  sed -e "s/@VERSION@/$version/g" -e 's/\r$//' -e 's/$/\r/' "$1"
}

# Gives the named files one time, the stamp, and the modes of a release, whatever the umask
# they were made under: programs rwxr-xr-x, the rest rw-r--r--.
release_files() {
  local file
  for file; do
    if [ -x "$file" ]; then chmod 755 "$file"; else chmod 644 "$file"; fi
  done
  touch -d "@$stamp" "$@"
}

# Zips the named files of a staging folder, in that order, with no Unix extras; ZIP_OPTIONS adds
# to that. Zip stores a file's time as the local time, so it runs in UTC: the archive is the same
# in every time zone.
zip_folder() {
  local archive=$1 folder=$2
  shift 2
  (cd "$folder" && release_files "$@" && TZ=UTC zip -q -X ${ZIP_OPTIONS:-} "$archive" "$@")
}

# A Linux archive, as the release archives of command-line tools are made: one folder named as
# the archive, holding the static program, its man page, README.md and LICENSE, stored in the
# order of their names, owned by root, with the stamp for their time.
linux_archive() {
  local build=$1 machine=$2
  local name=symcheck-$version-linux-$machine
  local folder=$scratch/$name
  mkdir "$folder"
  cp "$build/symcheck" "$build/symcheck.1" "$source_dir/README.md" "$source_dir/LICENSE" "$folder/"
  (cd "$folder" && release_files symcheck symcheck.1 README.md LICENSE)
  chmod 755 "$folder"
  touch -d "@$stamp" "$folder"
  tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" \
      -C "$scratch" "$name" | gzip -9 -n >"$out/$name.tar.gz"
}

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

shopt -s nullglob
debs=("$package_build"/symcheck_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "dist: expected one .deb of $version in $package_build" >&2; exit 1; }
cp "${debs[0]}" "$out/"

mkdir "$scratch/windows"
cp "$windows_build/symcheck.exe" "$scratch/windows/symcheck.exe"
with_crlf "$source_dir/doc/windows-readme.txt" >"$scratch/windows/README.txt"
with_crlf "$source_dir/LICENSE" >"$scratch/windows/LICENSE.txt"
zip_folder "$out/symcheck-$version-windows-x64.zip" "$scratch/windows" symcheck.exe README.txt LICENSE.txt

# DOS reads its text in code page 437, and its unzip tools expect 8.3 names with DOS attributes.
mkdir "$scratch/dos"
cp "$dos_build/SYMCHECK.COM" "$scratch/dos/SYMCHECK.COM"
with_crlf "$source_dir/doc/dos-readme.txt" | iconv -f UTF-8 -t CP437 >"$scratch/dos/READ.ME"
with_crlf "$source_dir/LICENSE" | iconv -f UTF-8 -t CP437 >"$scratch/dos/LICENSE.TXT"
ZIP_OPTIONS=-k zip_folder "$out/symcheck-$version-dos.zip" "$scratch/dos" SYMCHECK.COM READ.ME LICENSE.TXT

# The page that runs from disk is one file; the one for a server comes with its files, the
# one-file page among them for a folder opened from disk, and the node runner reads the same .wasm.
cp "$web_build/symcheck.html" "$out/symcheck-$version.html"
touch -d "@$stamp" "$out/symcheck-$version.html"
mkdir "$scratch/web"
web_files=(index.html symcheck.html symcheck.css symcheck.js symcheck.svg symcheck-cursor.png symcheck.wasm
  symcheck.mjs)
for file in "${web_files[@]}"; do cp "$web_build/$file" "$scratch/web/$file"; done
sed -e "s/@VERSION@/$version/g" "$source_dir/doc/web-readme.txt" >"$scratch/web/README.txt"
cp "$source_dir/LICENSE" "$scratch/web/LICENSE.txt"
zip_folder "$out/symcheck-$version-web.zip" "$scratch/web" "${web_files[@]}" README.txt LICENSE.txt

linux_archive "$linux_x86_64_build" x86_64
linux_archive "$linux_aarch64_build" aarch64

(cd "$out" && ls -l)
