# shellcheck shell=bash
# The one way the scripts start a virtual X display (scripts/with-xvfb.sh runs a
# command on one; the Wine tests start theirs through wine-env.sh).
#
# start_xvfb FOLDER [SCREEN]: starts Xvfb on a free display number (Xvfb writes
# it to FOLDER/display) with a screen of SCREEN (WIDTHxHEIGHTxDEPTH, default
# 1024x768x24). Sets for the caller:
#   xvfb_pid  the server's process id, for the caller's clean-up
#   DISPLAY   exported, the server's display
# -noreset: a server that resets when its last client leaves drops a client
# that is connecting at that moment.
xvfb_pid=""

start_xvfb() {
  local folder="$1" screen="${2:-1024x768x24}" number
  Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$folder/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.05
  done
  [ -s "$folder/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  number="$(cat "$folder/display")"
  export DISPLAY=":$number"
}

# stop_xvfb: ends the server that start_xvfb started, if any.
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
