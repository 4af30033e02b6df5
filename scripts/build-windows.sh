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
# and, in share/doc/kesmo, docs/library.md, examples/ and the notices. Beside the
# archives it writes SHA256SUMS, the SHA-256 of both as shipped.
#
# The unsigned archives are reproducible: every build of one commit gives the
# same bytes, wherever the checkout and whenever the build. The time of the
# commit (SOURCE_DATE_EPOCH, when not set already) is the PE header's time stamp
# (ld and strip take it from SOURCE_DATE_EPOCH; both then compute the header's
# checksum over the final file) and every zip entry's time; source and build
# paths are mapped out of the objects; the static libraries are deterministic
# archives (the toolchain file); the entries are packed in byte order of their
# names, with fixed modes and no extra fields.
#
# Signing (Authenticode, osslsigncode): with KESMO_SIGN_PKCS12 naming a PKCS#12
# file with the certificate and its key and KESMO_SIGN_PASSWORD_FILE a file
# holding its password, kesmo.exe and every .exe in the developer archive are
# signed before packing; KESMO_SIGN_TIMESTAMP_URL, when set, names a time-stamp
# server. The password goes to osslsigncode as a file, never on a command line.
# Without them the programs stay unsigned.
#
# Usage: scripts/build-windows.sh [--archives-only]
#   --archives-only  builds only what the archives hold (not the test suites)
# KESMO_WIN_BUILD names the build folder (default build-win), KESMO_WIN_DIST the
# folder of the archives (default the build folder's dist).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KESMO_WIN_BUILD:-build-win}"
dist="${KESMO_WIN_DIST:-$build/dist}"
targets=()
case "${1:-}" in
  "") ;;
  --archives-only) targets=(--target kesmo kesmo_util kesmo_exchange kesmo_dimension) ;;
  *) echo "usage: build-windows.sh [--archives-only]" >&2; exit 1 ;;
esac

for needed in docs/windows/README docs/library.md docs/licenses examples LICENSE; do
  [ -e "$needed" ] || { echo "build-windows.sh: $needed is missing; the archives need it" >&2; exit 1; }
done
signing=""
if [ -n "${KESMO_SIGN_PKCS12:-}${KESMO_SIGN_PASSWORD_FILE:-}" ]; then
  if [ ! -f "${KESMO_SIGN_PKCS12:-}" ] || [ ! -f "${KESMO_SIGN_PASSWORD_FILE:-}" ]; then
    echo "build-windows.sh: signing needs both KESMO_SIGN_PKCS12 and KESMO_SIGN_PASSWORD_FILE, as files" >&2
    exit 1
  fi
  signing=1
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null)" ||
    { echo "build-windows.sh: not a git checkout; set SOURCE_DATE_EPOCH to the commit's time" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

flags="-ffile-prefix-map=$PWD=. -ffile-prefix-map=$(realpath -m "$build")=build"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DKESMO_WERROR=ON -DCMAKE_CXX_FLAGS="$flags"
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
mkdir -p "$dist"

# sign PROGRAM: Authenticode signature in place, when a certificate was given.
sign() {
  [ -n "$signing" ] || return 0
  local options=(-pkcs12 "$KESMO_SIGN_PKCS12" -readpass "$KESMO_SIGN_PASSWORD_FILE" -h sha256
    -n "Kesmo－ドルミナ")
  if [ -n "${KESMO_SIGN_TIMESTAMP_URL:-}" ]; then options+=(-ts "$KESMO_SIGN_TIMESTAMP_URL"); fi
  osslsigncode sign "${options[@]}" -in "$1" -out "$1.signed" >/dev/null
  mv "$1.signed" "$1"
  echo "Signed: $1"
}

# pack FOLDER ARCHIVE: zips $dist/FOLDER into $dist/ARCHIVE, every entry
# dated at the commit (zip writes local time: UTC here), in byte order of the
# names, folders 755, programs 755, other files 644, no extra fields (-X).
pack() {
  local folder="$1" archive="$2"
  find "$dist/$folder" -type d -exec chmod 755 {} +
  find "$dist/$folder" -type f -exec chmod 644 {} +
  find "$dist/$folder" -type f -name '*.exe' -exec chmod 755 {} +
  find "$dist/$folder" -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
  (cd "$dist" && find "$folder" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$archive")
}

stage="$dist/kesmo"
archive="kesmo-windows-x86_64.zip"
rm -rf "$stage" "${dist:?}/$archive"
mkdir -p "$stage/licenses"
x86_64-w64-mingw32-strip -o "$stage/kesmo.exe" "$build/app/win32/kesmo.exe"
sign "$stage/kesmo.exe"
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
pack kesmo "$archive"
echo "Release archive: $dist/$archive"

dev="$dist/kesmo-dev"
dev_archive="kesmo-dev-windows-x86_64.zip"
rm -rf "$dev" "${dist:?}/$dev_archive"
cmake --install "$build" --prefix "$dev" >/dev/null
doc="$dev/share/doc/kesmo"
mkdir -p "$doc/licenses"
cp docs/licenses/mingw-w64.txt docs/licenses/gcc-runtime.txt docs/licenses/GPL-3.txt "$doc/licenses/"
cp docs/library.md "$doc/"
cp -r examples "$doc/"
while IFS= read -r -d '' program; do sign "$program"; done < <(find "$dev" -name '*.exe' -print0)
pack kesmo-dev "$dev_archive"
echo "Developer archive: $dist/$dev_archive"

(cd "$dist" && sha256sum "$archive" "$dev_archive" >SHA256SUMS)
echo "Checksums: $dist/SHA256SUMS"
