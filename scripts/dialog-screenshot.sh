#!/usr/bin/env bash
# Starts the kesmo dialog under a virtual X display on the sample drawing,
# saves a picture of it and closes it with Escape, which must leave the
# exchange file as it was.
# Usage: scripts/dialog-screenshot.sh [build folder] [output png]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=scripts/lib/xvfb.sh
source "$root/scripts/lib/xvfb.sh"
build="$(realpath -m "${1:-$root/build}")"
out="$(realpath -m "${2:-$root/docs/dialog.png}")"

cmake --build "$build" --target kesmo >/dev/null

# The command works in the folder of its own executable: give it a fresh one.
work="$(mktemp -d)"
kesmo_pid=""
cleanup() {
  if [ -n "$kesmo_pid" ]; then kill "$kesmo_pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
cp "$build/bin/kesmo" "$work/kesmo"
cp "$root/samples/default.txt" "$work/JWC_TEMP.TXT"

start_xvfb "$work"

QT_QPA_PLATFORM=xcb "$work/kesmo" &
kesmo_pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name 'Kesmo' | head -n 1)"
[ -n "$window" ] || { echo "the dialog did not appear" >&2; exit 1; }
sleep 1  # let the first paint finish

mkdir -p "$(dirname "$out")"
import -window "$window" "png:$out.tmp"
size="$(identify -format '%wx%h' "$out.tmp")"
if [ "$size" != "509x407" ]; then
  echo "the dialog's client area is $size, not 509x407" >&2
  rm -f "$out.tmp"
  exit 1
fi
mv "$out.tmp" "$out"

# Without a window manager the dialog gets the keyboard only when given it.
xdotool windowfocus --sync "$window"
xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$kesmo_pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$kesmo_pid" 2>/dev/null; then
  echo "Escape did not close the dialog" >&2
  exit 1
fi
wait "$kesmo_pid"
kesmo_pid=""
cmp -s "$root/samples/default.txt" "$work/JWC_TEMP.TXT" || {
  echo "the exchange file changed although the dialog was cancelled" >&2
  exit 1
}
[ ! -e "$work/Quelt.dat" ] || { echo "cancelling wrote the settings file" >&2; exit 1; }
echo "saved $out ($size)"
