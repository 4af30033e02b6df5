#!/usr/bin/env bash
# Cross-builds kesmo.exe and the core test suites for 64-bit Windows with
# mingw-w64 into build-win/, then packs the release archive
# build-win/dist/kesmo-windows-x86_64.zip, a folder "kesmo" with kesmo.exe, the
# batch file KESMO.BAT through which the host starts it, README.txt (the Windows
# users' guide in Japanese and English), LICENSE.txt and, in "licenses", the
# notices of the runtime libraries that kesmo.exe links statically.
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
