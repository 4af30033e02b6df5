#!/usr/bin/env bash
# A batch file for Windows (a variable that it sets, "goto %1" to a label per
# menu item, "if", a program that cmd looks for) run by the stand-in host whole
# under Wine's cmd, as the host runs it:
# - item 1: cmd alone answers the host, writing one line as long as the answer
#   into JWC_TEMP.TXT; the host draws it;
# - item 2: the answer reaches the file that the variable names; the file keeps
#   what the host wrote, so the command was not executed;
# - item 3: a program that cmd cannot find leaves JWC_TEMP.TXT as the host wrote
#   it: reported as not executed, not as a failure of the host.
# Usage: batch-windows-test.sh path/to/kesmo-host
set -euo pipefail
host="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=tests/win32/wine-env.sh
source "$here/wine-env.sh"
kesmo_wine_test_start bat-windows

dir="$work/図面 フォルダ"
mkdir -p "$dir"
printf '%s\r\n' '@REM 分岐' '@echo off' 'REM #jww' 'REM #cd' 'REM #hm 線|記録|無い' \
  'REM #:1' 'REM #c 長さ' 'REM #e' 'REM #:2' 'REM #c 文' 'REM #e' 'REM #:3' 'REM #e' \
  'set "LOG=%~dp0log.txt"' 'goto %1' ':1' '> JWC_TEMP.TXT echo 0 0 %~2 0' 'goto :eof' \
  ':2' 'if not "%~2"=="" echo %2> "%LOG%"' 'goto :eof' ':3' '"%~dp0missing.exe"' |
  iconv -f UTF-8 -t CP932 >"$dir/BRANCH.BAT"

failed=0
# run_item N OPTION... : runs the batch file with menu item N; sets $out.
run_item() {
  local item="$1" status=0
  shift
  local options=()
  for o in "$@"; do options+=(--option "$o"); done
  out="$("$host" run --bat "$dir/BRANCH.BAT" --menu "$item" "${options[@]}" --cancel \
    --out "$work/out-$item" --timeout 180 2>"$work/err-$item")" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL item $item: kesmo-host ended with $status: $(cat "$work/err-$item")"
    failed=1
    return 1
  fi
}

if run_item 1 100; then
  if grep -q '^drawn: 1 line' <<<"$out" && [ "$(cat "$dir/JWC_TEMP.TXT")" = $'0 0 100 0\r' ]; then
    echo "PASS item 1: goto %1 reaches its label and cmd's own line is drawn"
  else
    echo "FAIL item 1: $out / $(cat "$dir/JWC_TEMP.TXT")"
    failed=1
  fi
fi
if run_item 2 "a b"; then
  if grep -q '^not executed: .* as the host wrote it' <<<"$out" &&
    [ "$(cat "$dir/log.txt" 2>&1)" = $'"a b"\r' ]; then
    echo "PASS item 2: the variable that the batch file set names the file it writes"
  else
    echo "FAIL item 2: $out / $(cat "$dir/log.txt" 2>&1)"
    failed=1
  fi
fi
if run_item 3; then
  if grep -q '^not executed: JWC_TEMP.TXT still starts with hq as the host wrote it (cmd ended with exit code [1-9][0-9]*); nothing drawn$' <<<"$out"; then
    echo "PASS item 3: a program that cmd cannot find: not executed"
  else
    echo "FAIL item 3: $out"
    failed=1
  fi
fi
exit "$failed"
