# shellcheck shell=bash
# Sourced by the Windows test scripts that drive kesmo.exe's dialog with real key
# presses on an X display (xdotool). The process that shows the dialog is $pid;
# report counts results in $passed and $failed.

# shellcheck source=tests/common/report.sh
source "$(dirname "${BASH_SOURCE[0]}")/../common/report.sh"

pid=""

# The dialog's X window, once it is shown; empty after 60 s or when $pid ends.
find_dialog() {
  local w=""
  for _ in $(seq 1 120); do
    w="$(xdotool search --onlyvisible --name '^Kesmo' 2>/dev/null | head -n 1 || true)"
    [ -n "$w" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  echo "$w"
}

# True once exactly n windows with the application title are shown (20 s at most).
wait_windows() {
  for _ in $(seq 1 40); do
    [ "$(xdotool search --onlyvisible --name '^Kesmo' 2>/dev/null | wc -l)" -eq "$1" ] && return 0
    sleep 0.5
  done
  return 1
}

# Gives the dialog the keyboard focus and presses one key on the real keyboard.
press() {
  local window="$1" key="$2"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
  xdotool key --clearmodifiers "$key"
}

# True when $pid ended within 60 s; otherwise it is killed.
ended() {
  for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; return 0; }
    sleep 0.5
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return 1
}
