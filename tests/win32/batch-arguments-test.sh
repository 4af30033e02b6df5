#!/usr/bin/env bash
# A batch file with a menu (#hm) and a typed-in option (#c) run by the stand-in
# host under Wine: the item chosen and the option's text reach the batch file as
# %1 and %2, as cmd receives them from the host (a text with a blank quoted), and
# cmd itself expands them. The program is Wine's own hostname.exe, which leaves
# JWC_TEMP.TXT as the host wrote it: the host reports the command as not executed.
# Usage: batch-arguments-test.sh path/to/kesmo-host
set -euo pipefail
host="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=tests/win32/wine-env.sh
source "$here/wine-env.sh"
kesmo_wine_test_start bat-args

program="$(find /usr/lib -path '*x86_64-windows/hostname.exe' -print -quit 2>/dev/null)"
if [ -z "$program" ]; then
  echo "FAIL no hostname.exe of Wine's to stand in for a command"
  exit 1
fi
cp "$program" "$work/"
printf '%s\r\n' '@REM 引数' '@echo off' 'REM #jww' 'REM #cd' 'REM #hm 線|円' 'REM #:2' \
  'REM #c 半径' 'REM #e' 'echo [%1][%2]> args.txt' '"%~dp0hostname.exe"' |
  iconv -f UTF-8 -t CP932 >"$work/T.BAT"

out="$("$host" run --bat "$work/T.BAT" --menu 2 --option "25 mm" --cancel --out "$work/out" \
  --timeout 180)"
if [ "$(cat "$work/args.txt")" != $'[2]["25 mm"]\r' ]; then
  echo "FAIL the batch file's arguments under Wine: $(cat "$work/args.txt" 2>&1)"
  exit 1
fi
if ! grep -q '^not executed: ' <<<"$out" || ! grep -q '^menu: 2 円$' <<<"$out"; then
  echo "FAIL kesmo-host's report of the menu run under Wine: $out"
  exit 1
fi
echo "PASS a menu item and an option reach the batch file as %1 and %2 under Wine"
