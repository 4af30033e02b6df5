#!/usr/bin/env bash
# Wine's first start does not eat the run. The archive's KESMO.BAT with
# kesmo.exe, run by the stand-in host as a new user would: a Wine prefix that
# does not exist yet, no Japanese locale or Wine settings in the environment, no
# display. The host says in one line that it prepares the prefix as a Japanese
# Windows and does so before the command's time starts (the --timeout is far
# shorter than Wine's set-up); Escape at kesmo.exe's dialog then leaves
# JWC_TEMP.TXT as the host wrote it. The dialog's labels are drawn in Japanese
# glyphs, as in the prefix that the Windows stage prepares for its own tests.
# Usage: batch-prefix-test.sh path/to/kesmo-windows-x86_64.zip path/to/kesmo-host
set -euo pipefail
archive="$(realpath "$1")"
host="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=tests/win32/wine-env.sh
source "$here/wine-env.sh"
kesmo_wine_test_start bat-prefix

unzip -q "$archive" -d "$work"
dir="$work/kesmo"
prefix="$work/new prefix"

# run_host OUT: the host on KESMO.BAT with the new prefix; sets $out.
run_host() {
  local outdir="$work/$1" status=0
  out="$(env -u DISPLAY -u LOCPATH -u LC_ALL -u WINEDEBUG -u WINEDLLOVERRIDES \
    WINEPREFIX="$prefix" "$host" run --bat "$dir/KESMO.BAT" --point 0,0 --point 1000,0 \
    --point 500,100 --point 500,100 --cancel --out "$outdir" --timeout 60 2>"$outdir.err")" ||
    status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL KESMO.BAT in a new prefix: kesmo-host ended with $status: $(cat "$outdir.err")"
    exit 1
  fi
}

# The dark pixels of a picture.
dark_pixels() {
  convert "$1" -colorspace Gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:
}

run_host out
if ! grep -q "^wine: preparing the new prefix $prefix as a Japanese Windows (.*ANSI code page 932, fonts Noto Sans CJK JP) before the command's time starts$" <<<"$out"; then
  echo "FAIL the host did not say that it prepares the new prefix: $out"
  exit 1
fi
if ! grep -q '^not executed: JWC_TEMP.TXT still starts with hq as the host wrote it; nothing drawn$' <<<"$out" ||
  [ ! -s "$work/out/dialog.png" ]; then
  echo "FAIL KESMO.BAT in a new prefix: no dialog was cancelled: $out"
  exit 1
fi
echo "PASS KESMO.BAT in a new prefix: prepared before the command's time, the dialog came up"

# The same dialog in the prefix that the Windows stage prepared itself (see
# wine-env.sh), whose dialogs its other tests check: the same text in the same
# glyphs gives the same dark pixels, within a few for antialiasing. A dialog
# whose labels came up as empty boxes, or in another font, differs by far more.
status=0
"$host" run --bat "$dir/KESMO.BAT" --point 0,0 --point 1000,0 --point 500,100 --point 500,100 \
  --cancel --out "$work/stage" --timeout 180 >/dev/null 2>"$work/stage.err" || status=$?
if [ "$status" -ne 0 ] || [ ! -s "$work/stage/dialog.png" ]; then
  echo "FAIL KESMO.BAT in the stage's prefix: exit code $status: $(cat "$work/stage.err")"
  exit 1
fi
drawn="$(dark_pixels "$work/out/dialog.png")"
stage="$(dark_pixels "$work/stage/dialog.png")"
if [ $((drawn - stage)) -gt $((stage / 50)) ] || [ $((stage - drawn)) -gt $((stage / 50)) ]; then
  echo "FAIL the dialog's text in the new prefix: $drawn dark pixels, $stage in the stage's prefix"
  exit 1
fi
echo "PASS the dialog's text is drawn as in the stage's prefix: $drawn dark pixels, $stage there"
