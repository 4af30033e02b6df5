#!/usr/bin/env bash
# Screenshot of the Win32 dialog under Wine, in a Wine virtual desktop (which
# draws the Windows title bar with the caption and the program's icon), with the
# bundled sample drawing so that the text-style list shows the host's types,
# at a display scale of DPI (default 96, 100 %).
# Usage: screenshot.sh path/to/kesmo.exe out.png [DPI]
set -euo pipefail
exe="$(realpath "$1")"
out="$(realpath -m "$2")"
dpi="${3:-96}"
here="$(cd "$(dirname "$0")" && pwd)"
samples="$(cd "$here/../../samples" && pwd)"

# shellcheck source=tests/win32/wine-env.sh
source "$here/wine-env.sh"
kesmo_wine_display "$((800 * dpi / 96))x$((600 * dpi / 96))x24"
kesmo_wine_test_start shot
kesmo_wine_dpi "$dpi"

cp "$exe" "$work/kesmo.exe"
cp "$samples/default.txt" "$work/JWC_TEMP.TXT"
cp "$samples/default.Quelt.dat" "$work/Quelt.dat"
desktop="$((640 * dpi / 96))x$((540 * dpi / 96))"
(cd "$work" && exec wine explorer /desktop=kesmo,$desktop kesmo.exe) &
pid=$!
# The desktop is one X window; give the dialog time to appear and paint.
for _ in $(seq 1 60); do
  xdotool search --name '^kesmo' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep 6
import -window root "$work/root.png"
# The virtual desktop sits at the screen's top-left corner; cut the dialog out of
# its plain background.
convert "$work/root.png" -crop "$desktop+0+0" +repage -trim +repage "$out"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "Screenshot: $out"
