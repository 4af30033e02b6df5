#!/usr/bin/env bash
# The Windows release archive as a user gets it:
# - it holds exactly the program, the registration batch file, README.txt, the
#   licence and the notices of what kesmo.exe links statically;
# - the batch file follows the host's convention for external commands (a table
#   of checks on its bytes);
# - unpacked into a folder with a Japanese name and a space and run by cmd from
#   that folder, as the host runs it, the batch file starts kesmo.exe, Enter at the
#   dialog writes the command file of the Linux golden run, and cmd returns only
#   after kesmo.exe has ended;
# - kesmo.exe's PE header asks for ASLR (relocations kept), high-entropy ASLR and
#   DEP, and its manifest for per-monitor DPI awareness.
# Usage: archive-test.sh path/to/kesmo-windows-x86_64.zip
set -euo pipefail
archive="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=wine-env.sh
source "$here/wine-env.sh"
kesmo_dialog_test_start archive "$@"

# --- contents ---------------------------------------------------------------
expected="kesmo/
kesmo/KESMO.BAT
kesmo/LICENSE.txt
kesmo/README.txt
kesmo/kesmo.exe
kesmo/licenses/
kesmo/licenses/GPL-3.txt
kesmo/licenses/gcc-runtime.txt
kesmo/licenses/mingw-w64.txt"
actual="$(unzip -Z1 "$archive" | LC_ALL=C sort)"
if [ "$actual" = "$(LC_ALL=C sort <<<"$expected")" ]; then
  report ok "archive holds exactly the listed files"
else
  report fail "archive contents" "$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") | tr '\n' ' ')"
fi

dir="$work/図面 フォルダ"
mkdir -p "$dir"
unzip -q "$archive" -d "$dir"
dir="$dir/kesmo"
bat="$dir/KESMO.BAT"

# The first or last n bytes of a file in hex ("head" or "tail").
hex_bytes() {
  "$1" -c "$2" "$3" | od -An -tx1 | tr -d ' \n'
}

# Every line of the file ends in CR LF, the last one too; no lone CR or LF.
crlf_lines() {
  local crlf cr lf
  crlf="$(LC_ALL=C grep -a -c $'\r$' "$1")"
  lf="$(tr -cd '\n' <"$1" | wc -c)"
  cr="$(tr -cd '\r' <"$1" | wc -c)"
  [ "$crlf" -eq "$lf" ] && [ "$cr" -eq "$lf" ] && [ "$(hex_bytes tail 2 "$1")" = 0d0a ]
}

# --- kesmo.exe's PE header ---------------------------------------------------
# The optional header's DllCharacteristics bits, and the file header's flag
# that the relocations were stripped (which would leave ASLR nothing to move).
pe_header="$(x86_64-w64-mingw32-objdump -p "$dir/kesmo.exe")"
characteristics=$((16#$(sed -n 's/^DllCharacteristics[[:space:]]*\([0-9a-fA-F]*\).*/\1/p' <<<"$pe_header")))
pe_bit() { [ $((characteristics & $1)) -ne 0 ]; }
while IFS='|' read -r label check; do
  if eval "$check"; then report ok "kesmo.exe: $label"; else report fail "kesmo.exe" "$label"; fi
done <<'CHECKS'
ASLR (DYNAMIC_BASE)|pe_bit 0x40
high-entropy ASLR (HIGH_ENTROPY_VA)|pe_bit 0x20
DEP (NX_COMPAT)|pe_bit 0x100
relocations kept|! grep -q 'relocations stripped' <<<"$pe_header"
manifest: per-monitor v2 DPI awareness|grep -aq '<dpiAwareness[^>]*>PerMonitorV2' "$dir/kesmo.exe"
manifest: system DPI awareness where v2 is unknown|grep -aq '<dpiAware [^>]*>true<' "$dir/kesmo.exe"
CHECKS

# --- texts for the user: what Notepad reads on every Windows ---------------
# UTF-8 with a byte-order mark, and CR LF at the end of every line.
for txt in README.txt LICENSE.txt licenses/GPL-3.txt licenses/gcc-runtime.txt licenses/mingw-w64.txt; do
  f="$dir/$txt"
  if [ "$(hex_bytes head 3 "$f")" != efbbbf ]; then
    report fail "$txt" "no UTF-8 byte-order mark"
  elif ! iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1; then
    report fail "$txt" "not UTF-8"
  elif ! crlf_lines "$f"; then
    report fail "$txt" "a line does not end in CR LF"
  else
    report ok "$txt: UTF-8 with byte-order mark, CR LF"
  fi
done

# --- the batch file's bytes -------------------------------------------------
# Decoded to UTF-8 with LF line ends, for the checks on its lines.
text="$work/bat.utf8"
iconv -f CP932 -t UTF-8 "$bat" 2>/dev/null | tr -d '\r' >"$text" || true

# The host's directives: each at column 1 in the REM head, once.
directive_once() {
  [ "$(grep -c -E "^REM $1( |\$)" "$text")" -eq 1 ]
}
# #1 to #4: the prompt that the host shows while the point is indicated.
prompt_given() {
  LC_ALL=C grep -q -E "^REM #$1 [^ ].*[^ -~]" "$text"
}
# The lines that cmd runs without showing them: the title line "@REM ..." and
# "@echo off", which keeps every later line from being shown.
silent_line() {
  grep -E '^(@REM( |$)|@echo off$)' "$@"
}
# The REM lines form the head and "REM #e" is the last directive in it: the
# first other line comes after it, and no directive follows it.
directives_in_head() {
  local first_other end_line last_directive
  first_other="$(grep -n -v -E '^(@?REM( |$)|@echo off$)' "$text" | head -n 1 | cut -d: -f1)"
  end_line="$(grep -n -E '^REM #e$' "$text" | cut -d: -f1)"
  last_directive="$(grep -n -E '^REM #' "$text" | tail -n 1 | cut -d: -f1)"
  [ -n "$first_other" ] && [ -n "$end_line" ] && [ "$end_line" -lt "$first_other" ] &&
    [ "$last_directive" = "$end_line" ]
}
# The one command: kesmo.exe from the batch file's own folder, quoted for spaces.
program_line() {
  [ "$(grep -v -E '^(@?REM( |$)|@echo off$)' "$text")" = '"%~dp0kesmo.exe"' ]
}

while IFS='|' read -r label check; do
  if eval "$check"; then report ok "KESMO.BAT: $label"; else report fail "KESMO.BAT" "$label"; fi
done <<'CHECKS'
CP932 that decodes|iconv -f CP932 -t UTF-8 "$bat" >/dev/null 2>&1
no byte-order mark|[ "$(hex_bytes head 3 "$bat")" != efbbbf ]
CR LF on every line|crlf_lines "$bat"
first line a REM title naming the command in Japanese|head -n 1 "$text" | grep -q -E '^@?REM Kesmo.*水平寸法'
no command echo: "@REM" title, "@echo off" on line 2|head -n 2 "$text" | silent_line -c - | grep -qx 2
REM #jww at column 1|directive_once '#jww'
REM #cd at column 1|directive_once '#cd'
REM #1 at column 1 with the start point's prompt|directive_once '#1' && prompt_given 1
REM #2 at column 1 with the end point's prompt|directive_once '#2' && prompt_given 2
REM #3 at column 1 with the dimension line's prompt|directive_once '#3' && prompt_given 3
REM #4 at column 1 with the value position's prompt|directive_once '#4' && prompt_given 4
REM #e at column 1|directive_once '#e'
directives in the REM head, #e last|directives_in_head
the program line starts kesmo.exe beside the batch file|program_line
CHECKS

# --- run by cmd as the host runs it -----------------------------------------
# kesmo.exe processes of this Wine prefix, by their Windows command line.
kesmo_running() {
  local p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    { tr '\0' ' ' <"$p/cmdline"; } 2>/dev/null | grep -qi 'kesmo\.exe' && return 0
  done
  return 1
}

run_batch() {
  local name="$1" label="cmd /c KESMO.BAT in a Japanese folder ($1)"
  cp "$golden/$name.in.txt" "$dir/JWC_TEMP.TXT"
  cp "$golden/$name.dat" "$dir/Quelt.dat"
  (cd "$dir" && exec wine cmd /c KESMO.BAT) >/dev/null 2>&1 &
  pid=$!
  local window
  window="$(find_dialog)"
  if [ -z "$window" ]; then
    ended || true
    report fail "$label" "no dialog window appeared"
    return
  fi
  # cmd waits for the program: both are running while the dialog is open.
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then
    press "$window" Escape
    report fail "$label" "cmd returned while the dialog was open"
    return
  fi
  if ! kesmo_running; then
    press "$window" Escape
    ended || true
    report fail "$label" "kesmo.exe is not among the prefix's processes"
    return
  fi
  press "$window" Return
  if ! ended; then
    report fail "$label" "cmd did not return after Enter"
  elif kesmo_running; then
    report fail "$label" "cmd returned before kesmo.exe ended"
  elif ! cmp -s "$dir/JWC_TEMP.TXT" "$golden/$name.out.txt"; then
    report fail "$label" "JWC_TEMP.TXT differs from $name.out.txt"
  else
    report ok "$label"
  fi
}

run_batch cp932
run_batch utf8

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
