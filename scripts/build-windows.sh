#!/usr/bin/env bash
# Cross-builds kesmo.exe and the core test suites for 64-bit Windows with
# mingw-w64 into build-win/, then packs the release archive
# build-win/dist/kesmo-windows-x86_64.zip, a folder "kesmo" with kesmo.exe, the
# batch file KESMO.BAT through which the host starts it, README.txt (the Windows
# users' guide in Japanese and English), LICENSE.txt and, in "licenses", the
# notices of the runtime libraries that kesmo.exe links statically. It also packs
# the developer archive build-win/dist/kesmo-dev-windows-x86_64.zip, a folder
# "kesmo-dev" with what `cmake --install` puts into a prefix (the public headers
# under include/kesmo, the three static libraries, the CMake package, LICENSE)
# and, in share/doc/kesmo, docs/library.md, examples/ and the notices.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KESMO_WIN_BUILD:-build-win}"

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DKESMO_WERROR=ON
cmake --build "$build" -j "$(nproc)"

stage="$build/dist/kesmo"
archive="$build/dist/kesmo-windows-x86_64.zip"
rm -rf "$stage" "$archive"
mkdir -p "$stage/licenses"
x86_64-w64-mingw32-strip -o "$stage/kesmo.exe" "$build/app/win32/kesmo.exe"
# The host and cmd on a Japanese Windows read the batch file in the ANSI code
# page, CP932, with CR LF line ends. Its source stays UTF-8 so that it reads and
# diffs like every other file; iconv fails on a character that CP932 lacks.
sed 's/$/\r/' app/win32/KESMO.BAT | iconv -f UTF-8 -t CP932 > "$stage/KESMO.BAT"
# Notepad on every Windows version reads UTF-8 with a byte-order mark and CR LF;
# without the mark, older ones take the file for the ANSI code page.
windows_text() { { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$1"; } > "$2"; }
windows_text docs/windows/README "$stage/README.txt"
windows_text LICENSE "$stage/LICENSE.txt"
for notice in mingw-w64 gcc-runtime GPL-3; do
  windows_text "docs/licenses/$notice.txt" "$stage/licenses/$notice.txt"
done
(cd "$build/dist" && zip -q -X -r "$(basename "$archive")" kesmo)
echo "Release archive: $archive"

dev="$build/dist/kesmo-dev"
dev_archive="$build/dist/kesmo-dev-windows-x86_64.zip"
rm -rf "$dev" "$dev_archive"
cmake --install "$build" --prefix "$dev" >/dev/null
doc="$dev/share/doc/kesmo"
mkdir -p "$doc/licenses"
cp docs/licenses/mingw-w64.txt docs/licenses/gcc-runtime.txt docs/licenses/GPL-3.txt "$doc/licenses/"
if [ -f docs/library.md ]; then cp docs/library.md "$doc/"; fi
if [ -d examples ]; then cp -r examples "$doc/"; fi
(cd "$build/dist" && zip -q -X -r "$(basename "$dev_archive")" kesmo-dev)
echo "Developer archive: $dev_archive"
