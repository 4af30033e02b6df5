#!/usr/bin/env bash
# kesmo.exe under Wine on a virtual X display, driven by real key presses:
# - beside a golden exchange file and settings file, Enter writes exactly the
#   command file of the Linux golden run;
# - Escape ends the program with the exchange file and the settings file untouched;
# - a stored position out of reach opens the dialog at the default place.
# Usage: frontend-test.sh path/to/kesmo.exe
set -euo pipefail
exe="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/win32/wine-env.sh
source "$here/wine-env.sh"
kesmo_dialog_test_start frontend "$@"

window=""

# Starts kesmo.exe in a fresh folder holding the case's exchange and settings
# files. The folder's name has Japanese characters and a space, as users' do.
start_case() {
  local name="$1"
  dir="$work/図面 $name"
  mkdir -p "$dir"
  cp "$exe" "$dir/kesmo.exe"
  cp "$golden/$name.in.txt" "$dir/JWC_TEMP.TXT"
  cp "$golden/$name.dat" "$dir/Quelt.dat"
  # A second argument replaces the settings file's content (printf escapes).
  if [ -n "${2:-}" ]; then printf '%b' "$2" >"$dir/Quelt.dat"; fi
  (cd "$dir" && exec wine kesmo.exe) &
  pid=$!
}

# Starts a case and sets window to its dialog; without a dialog the case fails.
open_case() {
  start_case "$1"
  window="$(find_dialog)"
  [ -n "$window" ] && return 0
  ended || true
  report fail "$2" "no dialog window appeared"
  return 1
}

run_case() {
  local name="$1" key="$2" expect="$3" label="$1 ($2)"
  open_case "$name" "$label" || return 0
  press "$window" "$key"
  if ! ended; then
    report fail "$label" "kesmo.exe did not end after $key"
    return
  fi
  if ! cmp -s "$dir/JWC_TEMP.TXT" "$expect"; then
    report fail "$label" "JWC_TEMP.TXT differs from $(basename "$expect")"
    return
  fi
  if [ "$expect" = "$golden/$name.in.txt" ] && ! cmp -s "$dir/Quelt.dat" "$golden/$name.dat"; then
    report fail "$label" "Quelt.dat was written"
    return
  fi
  report ok "$label"
}

# A failed check: Tab three times reaches the marker scale (fourth in the tab
# order); 0 there makes OK show a message box; after it the focus is back on the
# marker scale, so 2 replaces the 0 and the next OK runs. Line arrows at both
# ends leave the output as in the golden run; the settings keep the 2.
run_check_case() {
  local name=cp932 label="cp932 (marker scale 0, message, 2)"
  open_case "$name" "$label" || return 0
  press "$window" Tab
  xdotool key Tab Tab
  xdotool type 0
  xdotool key Return
  # The message box carries the application title too: two windows while it is up.
  if ! wait_windows 2; then
    ended || true
    report fail "$label" "no message box appeared"
    return
  fi
  xdotool key Return
  wait_windows 1 || true
  sleep 0.5
  xdotool type 2
  xdotool key Return
  if ! ended; then
    report fail "$label" "kesmo.exe did not end"
  elif ! cmp -s "$dir/JWC_TEMP.TXT" "$golden/$name.out.txt"; then
    report fail "$label" "JWC_TEMP.TXT differs from $name.out.txt"
  elif [ "$(sed -n 8p "$dir/Quelt.dat" | tr -d '\r')" != 2 ]; then
    report fail "$label" "the marker scale in Quelt.dat is not 2"
  else
    report ok "$label"
  fi
}

# A stored position that leaves only a corner of the window on the 1024 x 768
# screen is not used: the dialog opens near 50, 50 (its X window a little
# further in, by Wine's frame). Escape then ends the program.
run_position_case() {
  local label="stored position 1020, 764 (out of reach)"
  start_case cp932 '\xEF\xBB\xBF1020\r\n764\r\n'
  window="$(find_dialog)"
  if [ -z "$window" ]; then
    ended || true
    report fail "$label" "no dialog window appeared"
    return
  fi
  local geometry x y
  geometry="$(xdotool getwindowgeometry --shell "$window")"
  x="$(sed -n 's/^X=//p' <<<"$geometry")"
  y="$(sed -n 's/^Y=//p' <<<"$geometry")"
  press "$window" Escape
  ended || true
  if [ "$x" -ge 40 ] && [ "$x" -le 80 ] && [ "$y" -ge 40 ] && [ "$y" -le 100 ]; then
    report ok "$label"
  else
    report fail "$label" "the dialog opened at $x, $y"
  fi
}

# Enter: the written command file equals the golden output, in both encodings.
for name in cp932 utf8 axis_30 dim_entity markers_1_11 beyond_end; do
  run_case "$name" Return "$golden/$name.out.txt"
done
# Alt+Y is OK as well.
run_case scale_100 alt+y "$golden/scale_100.out.txt"
# Escape and Alt+N: nothing is written.
run_case cp932 Escape "$golden/cp932.in.txt"
run_case utf8 alt+n "$golden/utf8.in.txt"
run_check_case
run_position_case

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
