#!/usr/bin/env bash
# Cross-builds kesmo.exe and the core test suites for 64-bit Windows with
# mingw-w64 into build-win/, then packs the release archive
# build-win/dist/kesmo-windows-x86_64.zip: kesmo.exe and README.txt (the
# Windows users' notes in Japanese and English) in a folder "kesmo".
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KESMO_WIN_BUILD:-build-win}"

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DKESMO_WERROR=ON
cmake --build "$build" -j "$(nproc)"

stage="$build/dist/kesmo"
archive="$build/dist/kesmo-windows-x86_64.zip"
rm -rf "$stage" "$archive"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/kesmo.exe" "$build/app/win32/kesmo.exe"
# Notepad on every Windows version reads UTF-8 with a byte-order mark and CR LF.
{ printf '\xEF\xBB\xBF'; sed 's/$/\r/' docs/windows/README; } > "$stage/README.txt"
(cd "$build/dist" && zip -q -X -r "$(basename "$archive")" kesmo)
echo "Release archive: $archive"
