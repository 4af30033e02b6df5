#!/usr/bin/env bash
# The Windows release archive as a user gets it:
# - it holds exactly the program, the registration batch file, README.txt, the
#   licence and the notices of what kesmo.exe links statically;
# - the batch file follows the host's convention for external commands: its
#   bytes, and its directives as the stand-in host reads them
#   (kesmo-host check --bat);
# - unpacked into a folder with a Japanese name and a space and run by cmd from
#   that folder, as the host runs it, the batch file starts kesmo.exe, Enter at the
#   dialog writes the command file of the Linux golden run, and cmd returns only
#   after kesmo.exe has ended;
# - kesmo.exe's PE header asks for ASLR (relocations kept), high-entropy ASLR and
#   DEP, and its manifest for per-monitor DPI awareness.
# Usage: archive-test.sh path/to/kesmo-windows-x86_64.zip path/to/kesmo-host
set -euo pipefail
archive="$(realpath "$1")"
host="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/win32/wine-env.sh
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

# expect SUBJECT LABEL COMMAND [ARGUMENT]...: one report line on whether the
# command succeeds.
expect() {
  local subject="$1" label="$2"
  shift 2
  if "$@"; then report ok "$subject: $label"; else report fail "$subject" "$label"; fi
}

# --- kesmo.exe's PE header ---------------------------------------------------
# The optional header's DllCharacteristics bits, and the file header's flag
# that the relocations were stripped (which would leave ASLR nothing to move).
pe_header="$(x86_64-w64-mingw32-objdump -p "$dir/kesmo.exe")"
characteristics=$((16#$(sed -n 's/^DllCharacteristics[[:space:]]*\([0-9a-fA-F]*\).*/\1/p' <<<"$pe_header")))
pe_bit() { [ $((characteristics & $1)) -ne 0 ]; }
relocations_kept() { ! grep -q 'relocations stripped' <<<"$pe_header"; }
expect kesmo.exe "ASLR (DYNAMIC_BASE)" pe_bit 0x40
expect kesmo.exe "high-entropy ASLR (HIGH_ENTROPY_VA)" pe_bit 0x20
expect kesmo.exe "DEP (NX_COMPAT)" pe_bit 0x100
expect kesmo.exe "relocations kept" relocations_kept
expect kesmo.exe "manifest: per-monitor v2 DPI awareness" \
  grep -aq '<dpiAwareness[^>]*>PerMonitorV2' "$dir/kesmo.exe"
expect kesmo.exe "manifest: system DPI awareness where v2 is unknown" \
  grep -aq '<dpiAware [^>]*>true<' "$dir/kesmo.exe"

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

# --- the batch file ----------------------------------------------------------
# Its bytes as cmd and the host's file chooser read them.
no_bom() { [ "$(hex_bytes head 3 "$1")" != efbbbf ]; }
silent_title() { head -n 1 "$1" | LC_ALL=C grep -q '^@REM '; }
expect KESMO.BAT "CP932 that decodes" iconv -f CP932 -t UTF-8 -o /dev/null "$bat"
expect KESMO.BAT "no byte-order mark" no_bom "$bat"
expect KESMO.BAT "CR LF on every line" crlf_lines "$bat"
expect KESMO.BAT 'no command echo: the title line starts with "@REM"' silent_title "$bat"

# Its directives as the host reads them: the stand-in host's own parser, which
# refuses what the host would not play (a directive off its REM line, a '#'
# after #e), prints them one a line and then the lines that cmd runs.
directives="$work/directives"
if ! "$host" check --bat "$bat" >"$directives" 2>"$work/refused"; then
  report fail "KESMO.BAT" "kesmo-host check refuses it: $(cat "$work/refused")"
fi
# The directives' names in order; each of #1 to #4 with a prompt in Japanese
# (the text that the host shows while the point is indicated).
directive_names() { grep '^#' "$directives" | cut -d' ' -f1 | tr '\n' ' '; }
japanese_prompts() {
  [ "$(LC_ALL=C grep -c -E '^#[1-4] .*[^ -~]' "$directives")" -eq 4 ]
}
# The lines that cmd runs: "@echo off" on line 2, which keeps every later line
# from being shown, and, as the file's last line, kesmo.exe from the batch
# file's own folder, quoted for spaces.
commands_run() {
  [ "$(grep '^line ' "$directives")" = "line 2: @echo off
line $(wc -l <"$bat"): \"%~dp0kesmo.exe\"" ]
}
expect KESMO.BAT "the title names the command in Japanese" \
  grep -q '^title: Kesmo.*水平寸法$' "$directives"
expect KESMO.BAT "in CP932 (the host then writes JWC_TEMP.TXT in Shift_JIS)" \
  grep -qx 'encoding: ANSI (CP932)' "$directives"
expect KESMO.BAT "directives #jww #cd #1 #2 #3 #4 #e, each once" \
  test "$(directive_names)" = "#jww #cd #1 #2 #3 #4 #e "
expect KESMO.BAT "#1 to #4 each with its prompt in Japanese" japanese_prompts
expect KESMO.BAT "cmd runs @echo off on line 2, then only kesmo.exe beside the batch file" \
  commands_run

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
