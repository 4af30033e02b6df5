#!/usr/bin/env bash
# Batch files whose names and folders hold cmd's own characters, run by the
# stand-in host under Wine: cmd runs the batch file chosen, never another one that
# a part of its name names (R&D.BAT beside D.BAT), from its folder (#cd) or by its
# whole path (no #cd), and the batch file receives its arguments as the host gives
# them: the menu item, then each answer, quoted when it is empty or holds a blank,
# a ',', a ';' or a '=' (cmd would split it there), so that %1..%9 are the same as
# on the Linux path. A name that cmd cannot be given safely (a '%', which cmd
# reads as a variable) is refused with one line, before anything is written.
# Usage: batch-cmd-test.sh path/to/kesmo-host
set -euo pipefail
host="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=tests/win32/wine-env.sh
source "$here/wine-env.sh"
kesmo_wine_test_start bat-cmd

program="$(find /usr/lib -path '*x86_64-windows/hostname.exe' -print -quit 2>/dev/null)"
if [ -z "$program" ]; then
  echo "FAIL no hostname.exe of Wine's to stand in for a command"
  exit 1
fi

failed=0
fail() {
  echo "FAIL $1"
  failed=1
}

# write_batch FILE CD: a batch file with a menu and three typed-in answers that
# writes its arguments into args.txt in its current folder; CD is "REM #cd" or "".
write_batch() {
  printf '%s\r\n' '@REM 引数' '@echo off' 'REM #jww' ${2:+"$2"} 'REM #hm 線|円' 'REM #:2' \
    'REM #c 一' 'REM #c 二' 'REM #c 三' 'REM #e' 'echo [%1][%2][%3][%4]> args.txt' \
    '"%~dp0hostname.exe"' | iconv -f UTF-8 -t CP932 >"$1"
  cp "$program" "$(dirname "$1")/"
}

# run_case FOLDER NAME CD EXPECTED OPTION...: runs FOLDER/NAME with menu item 2
# and the three options; without #cd the host's folder is $work/host-N, where the
# batch file then runs. EXPECTED is the line that the batch file writes.
n=0
run_case() {
  local rel="$1" folder="$work/$1" name="$2" cd="$3" expected="$4"
  shift 4
  n=$((n + 1))
  local hostdir="$work/host-$n"
  mkdir -p "$folder" "$hostdir"
  write_batch "$folder/$name" "$cd"
  # A batch file that cmd would run instead if it cut the name at a '&'.
  printf '@echo wrong batch file> args.txt\r\n' >"$folder/D.BAT"
  local ran="$hostdir"
  if [ -n "$cd" ]; then ran="$folder"; fi
  local label="$rel/$name${cd:+ (#cd)}"
  local out status=0
  out="$("$host" run --bat "$folder/$name" --host-dir "$hostdir" --menu 2 \
    --option "$1" --option "$2" --option "$3" --cancel --out "$work/out-$n" --timeout 180 \
    2>"$work/err-$n")" || status=$?
  if [ "$status" -ne 0 ]; then
    fail "$label: kesmo-host ended with $status: $(cat "$work/err-$n")"
  elif [ "$(cat "$ran/args.txt" 2>&1)" != "$expected"$'\r' ]; then
    fail "$label: the batch file wrote $(cat "$ran/args.txt" 2>&1), not $expected"
  elif ! grep -q '^not executed: ' <<<"$out"; then
    fail "$label: kesmo-host reported $out"
  else
    echo "PASS $label runs with $expected"
  fi
}

# Each case's three answers, and what cmd hands the batch file as %1..%4.
cases=(
  "cmd|R&D.BAT|REM #cd|[2][\"\"][\" \"][\"100,200\"]|| |100,200"
  "cmd|MY CMD.BAT|REM #cd|[2][\"a b\"][\"x;y\"][\"k=v\"]|a b|x;y|k=v"
  "R&D|T.BAT||[2][25][\"\"][\"a,b\"]|25||a,b"
  "x^y (z) & w|A^B (1).BAT||[2][1][\" \"][c]|1| |c"
  "cmd|R&D.BAT||[2][\"100,200\"][c][\"\"]|100,200|c|"
  "50% off|T.BAT|REM #cd|[2][a][b][c]|a|b|c"
)
for c in "${cases[@]}"; do
  IFS='|' read -r folder name cd expected o1 o2 o3 <<<"$c"
  set -- "$o1" "$o2" "$o3"
  run_case "$folder" "$name" "$cd" "$expected" "$@"
done

# A '%' in what cmd is given (the name; without #cd the folder too) is refused.
for c in "cmd|50%.BAT|REM #cd" "50% off|T.BAT|"; do
  IFS='|' read -r folder name cd <<<"$c"
  mkdir -p "$work/$folder" "$work/host-refused"
  write_batch "$work/$folder/$name" "$cd"
  rm -f "$work/$folder/args.txt" "$work/host-refused/args.txt" "$work/$folder/JWC_TEMP.TXT"
  status=0
  "$host" run --bat "$work/$folder/$name" --host-dir "$work/host-refused" --menu 2 \
    --option a --option b --option c --cancel --out "$work/out-refused" --timeout 180 \
    >/dev/null 2>"$work/err-refused" || status=$?
  if [ "$status" -ne 2 ] || [ "$(wc -l <"$work/err-refused")" -ne 1 ] ||
    ! grep -q "'%'" "$work/err-refused"; then
    fail "$folder/$name: not refused with one line naming the '%' (exit $status): $(cat "$work/err-refused")"
  elif [ -e "$work/$folder/args.txt" ] || [ -e "$work/host-refused/args.txt" ] ||
    [ -e "$work/host-refused/JWC_TEMP.TXT" ]; then
    fail "$folder/$name: refused, but something ran or was written"
  else
    echo "PASS $folder/$name is refused: $(cat "$work/err-refused")"
  fi
done
exit "$failed"
