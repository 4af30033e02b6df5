#!/usr/bin/env bash
# Batch files for Windows that use every directive form of the host's table, run
# by the stand-in host whole under Wine's cmd. Each batch file's program is cmd
# itself: it keeps a copy of the JWC_TEMP.TXT it was handed (under a name that a
# variable it sets holds, or that %1 picks after "goto %1"), then answers "hq" or
# a few lines in paper units. The copies are checked for the records that the
# directives ask for, against lines worked out from the drawing below and the
# answers given:
# - A: #0 with its text straight after it, #1, continuous points #10#, #zs, #zw,
#   #zk, #bz (points in paper units of the current layer group, 1:100);
# - B: #h2 with #g0 and a range, #hp, #ht1, #ht20, #zz, #zc, #gn;
# - C: a menu titled with no blank after #hm, #:1 and #:2 sharing one block with
#   #1 and #c, #:3 with #1 and #h3, "goto %1" to a label per item;
# - D: #h1 with #g1, #ht3, #ht40, #ht10 and #bz: the entities in paper units,
#   and an answer in paper units read back into drawing units (--result).
# Usage: batch-directives-test.sh path/to/kesmo-host
set -euo pipefail
host="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=tests/win32/wine-env.sh
source "$here/wine-env.sh"
kesmo_wine_test_start bat-directives

dir="$work/指令"
mkdir -p "$dir"
# batch NAME LINE...: a batch file in CP932 with CR LF, as Windows keeps one.
batch() {
  local name="$1"
  shift
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 >"$dir/$name"
}

# The drawing, current layer group 0 (1:100) and layer 1, both named; group 1 at
# 1:1. Group 0: a line inside the range of B, a line crossing it, a line with the
# attribute bits z1 and z3, a text with the reference point code 3, a polyline
# of two lines, a dimension, a block and a quadrilateral solid; group 1: a line.
printf '%s\r\n' 'hs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1' 'hzs 594 420' 'lg0' 'lgn壁' 'ly1' 'lyn芯' \
  'lc2' 'lt1' 'cn1' 'cn"$ＭＳ ゴシック' '#' 'lg0' 'ly1' '0 0 1000 0' '500 -500 500 500' 'z1' 'z3' \
  '0 100 1000 100' 'cc3' 'ch 100 200 1 0 "文字' 'pl' '0 300 100 300' '100 300 100 400' '#' \
  'msg' '0 -50 1000 -50' 'cs 400 -40 1 0 "1000' 'BL 50 50 Door' 'lc10 255' \
  'sl 0 500 100 500 100 600 0 600' 'lc2' 'lg1' '1 1 5 5' |
  iconv -f UTF-8 -t CP932 >"$work/drawing.txt"

batch A.BAT '@REM 点と図寸' '@echo off' 'REM #jww' 'REM #cd' 'REM #0原点' 'REM #1 始点' \
  'REM #10# 続く点' 'REM #zs' 'REM #zw' 'REM #zk' 'REM #bz' 'REM #e' \
  'set "SEEN=%~dp0SEEN-A.TXT"' 'copy /y JWC_TEMP.TXT "%SEEN%" > nul' '> JWC_TEMP.TXT echo hq'
batch B.BAT '@REM 範囲選択' '@echo off' 'REM #jww' 'REM #cd' 'REM #h2' 'REM #g0' 'REM #hp 基準点' \
  'REM #ht1' 'REM #ht20' 'REM #zz' 'REM #zc' 'REM #gn' 'REM #e' \
  'copy /y JWC_TEMP.TXT SEEN-B.TXT > nul' '> JWC_TEMP.TXT echo hq'
batch C.BAT '@REM メニュー' '@echo off' 'REM #jww' 'REM #cd' 'REM #hm【図形】|線|円|弧' 'REM #:1' \
  'REM #:2' 'REM #1 始点' 'REM #c 長さ' 'REM #e' 'REM #:3' 'REM #1 中心' 'REM #h3' 'REM #e' \
  'set "OUT=%~dp0SEEN-C%1.TXT"' 'goto %1' ':1' ':2' 'copy /y JWC_TEMP.TXT "%OUT%" > nul' \
  '> "%~dp0ARG-C%1.TXT" echo %2' 'goto end' ':3' 'copy /y JWC_TEMP.TXT "%OUT%" > nul' ':end' \
  '> JWC_TEMP.TXT echo hq'
batch D.BAT '@REM 図寸で返す' '@echo off' 'REM #jww' 'REM #cd' 'REM #h1' 'REM #g1' 'REM #ht3' \
  'REM #ht40' 'REM #ht10' 'REM #bz' 'REM #e' 'copy /y JWC_TEMP.TXT SEEN-D.TXT > nul' \
  '> JWC_TEMP.TXT echo bz' '>> JWC_TEMP.TXT echo lg0' '>> JWC_TEMP.TXT echo 0 0 10 0'

failed=0
fail() {
  echo "FAIL $1"
  failed=1
}

# play LABEL BAT ARGUMENT...: runs the batch file; sets $out. False when the host failed.
play() {
  local label="$1" bat="$2" status=0
  shift 2
  out="$("$host" run --bat "$dir/$bat" --drawing "$work/drawing.txt" --out "$work/out-$label" \
    --timeout 180 --cancel "$@" 2>"$work/err-$label")" || status=$?
  [ "$status" -eq 0 ] || fail "$label: kesmo-host ended with $status: $(cat "$work/err-$label")"
  return "$status"
}

# text_of FILE: sets text to the file's lines in UTF-8, each framed by CR LF.
text_of() {
  text="$(iconv -f CP932 -t UTF-8 <"$1"; echo x)"
  text=$'\r\n'"${text%x}"
}

# expect LABEL FILE RECORD... / absent LABEL FILE TEXT...: each RECORD ('|' joins
# lines that follow one another) stands in FILE as whole lines; no TEXT does.
expect() {
  local label="$1" file="$2" text record
  shift 2
  if [ ! -f "$file" ]; then
    fail "$label: no $(basename "$file"); the host printed: $out"
    return
  fi
  text_of "$file"
  for record in "$@"; do
    if [[ "$text" != *$'\r\n'"${record//|/$'\r\n'}"$'\r\n'* ]]; then
      fail "$label: no record ${record//|/ / } in $(basename "$file")"
    fi
  done
}
absent() {
  local label="$1" file="$2" text part
  shift 2
  [ -f "$file" ] || return 0
  text_of "$file"
  for part in "$@"; do
    if [[ "$text" == *"${part//|/$'\r\n'}"* ]]; then fail "$label: ${part//|/ / } is there"; fi
  done
}
printed() {
  local label="$1" line
  shift
  for line in "$@"; do
    grep -qxF -- "$line" <<<"$out" || fail "$label: the host did not print \"$line\": $out"
  done
}

# A: points, sheet, widths, shadows in paper units: the points given in drawing
# units of group 0 (1:100) are written divided by 100.
if play A A.BAT --point 0,0 --point 100,50 --point 200,0 --point 300,100; then
  expect A "$dir/SEEN-A.TXT" 'hs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1' \
    'hzs 594 420|hzk 35 0 8 16|bz|hp0   0 0|hp1   1 0.5|hp2   2 0|hp3   3 1|lg0|ly1|lc2|lt1|lw0|cn1'
  absent A "$dir/SEEN-A.TXT" $'\r\nhn ' 'hp4'
  printed A '#0 原点: 0,0' '#10# 続く点 (3): 300,100'
fi

# B: the range -1..11 on the sheet (1:100). Inside, or crossing it (#h2), in
# group 0 (#g0): every entity of group 0 but the block (#ht1) and the
# polyline's lines (#ht20); the line of group 1 is left out.
if play B B.BAT --range -100,-100,1100,1100 --point 500,500; then
  expect B "$dir/SEEN-B.TXT" 'hn -100 -100 1100 1100|hp0   500 500|lg0|ly1|lc2|lt1|cn1' \
    ' 0 0 1000 0' ' 500 -500 500 500' 'z1' 'z3' ' 0 100 1000 100' 'cc3' 'ch 100 200 1 0 "文字' \
    'msg' 'sl 0 500 100 500 100 600 0 600' \
    '#|lg0 03|lgn壁|ly0 02|ly1 03|lyn芯|ly2 02' 'lg1 02|ly0 02' 'lgF 02'
  absent B "$dir/SEEN-B.TXT" 'BL ' $'\r\npl\r\n' ' 0 300 100 300' ' 1 1 5 5' $'\r\nbz\r\n'
  printed B '#hp 基準点: 500,500'
fi

# C: items 1 and 2 share the block after "#:1 #:2"; item 3 has its own, with #h3
# (the texts; the drawing gives no range, so "hn 0 0 0 0"). "goto %1" reaches
# each item's label, whose copy is named after %1 by the variable.
if play C1 C.BAT --menu 1 --point 10,20 --option 30; then
  expect C1 "$dir/SEEN-C1.TXT" 'hp1   10 20|lg0'
  expect C1 "$dir/ARG-C1.TXT" '30'
  absent C1 "$dir/SEEN-C1.TXT" $'\r\nhn ' 'ch 100'
  printed C1 'menu title: 【図形】' 'menu: 1 線' '#1 始点: 10,20' '#c 長さ: 30'
fi
if play C2 C.BAT --menu 2 --point 1,2 --option 5; then
  expect C2 "$dir/SEEN-C2.TXT" 'hp1   1 2'
  expect C2 "$dir/ARG-C2.TXT" '5'
  printed C2 'menu: 2 円' '#1 始点: 1,2'
fi
if play C3 C.BAT --menu 3 --point 0,0; then
  expect C3 "$dir/SEEN-C3.TXT" 'hn 0 0 0 0|hp1   0 0' 'ch 100 200 1 0 "文字'
  absent C3 "$dir/SEEN-C3.TXT" ' 0 0 1000 0' ' 1 1 5 5'
  [ ! -e "$dir/ARG-C3.TXT" ] || fail "C3: item 3 ran item 2's lines"
  printed C3 'menu: 3 弧' '#1 中心: 0,0'
fi

# D: every entity of both groups (#g1) but dimensions, solids and blocks, each in
# paper units of its group; the answer, in paper units, sends the first line back
# where it was (0 0 10 0 at 1:100), so the other five lines and the text are
# erased, and --result holds it in drawing units.
if play D D.BAT --result "$work/result-D.txt"; then
  expect D "$dir/SEEN-D.TXT" 'hn 0 0 0 0|bz|lg0|ly1' ' 0 0 10 0' ' 5 -5 5 5' ' 0 1 10 1' \
    'ch 1 2 1 0 "文字' 'pl' ' 0 3 1 3' ' 1 3 1 4' ' 1 1 5 5'
  absent D "$dir/SEEN-D.TXT" $'\r\nmsg\r\n' 'sl ' 'BL ' ' 0 0 1000 0'
  printed D 'drawn: 1 line' 'erased and not sent back: 5 lines, 1 text'
  expect D "$work/result-D.txt" ' 0 0 1000 0' 'BL 50 50 Door' 'sl 0 500 100 500 100 600 0 600'
  absent D "$work/result-D.txt" $'\r\nbz\r\n' ' 500 -500 500 500'
fi

[ "$failed" -ne 0 ] || echo "PASS every directive form under Wine's cmd, its records in JWC_TEMP.TXT"
exit "$failed"
