# Sourced by scripts that need a virtual X display.
# start_xvfb FOLDER: starts Xvfb on a free display number (Xvfb writes it to
# FOLDER/display), sets xvfb_pid for the caller's clean-up and exports DISPLAY.
# -noreset: a server that resets when its last client leaves drops a client
# that is connecting at that moment.
start_xvfb() {
  local folder="$1"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.05
  done
  [ -s "$folder/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(cat "$folder/display")"
}
