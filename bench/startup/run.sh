#!/usr/bin/env bash
# Start-up time of the kesmo dialog against a minimal Qt program that shows
# one empty window, both under the same virtual X display in one run.
# Target: the ratio of the medians at most 1.3. Both programs are built with
# the build folder's type (use Release), run in turns under one display, and
# the load average is printed beside the figures: other work on the machine
# stretches wall-clock times, so compare figures taken at a similar load.
# A second run compares the dialog with a minimal window that shows one line
# of Japanese text, to tell the cost of text itself from the dialog's own.
# Like a desktop session, the runs have a session bus of their own (when
# dbus-run-session is installed); without one, every Qt program that shows a
# window first tries to start a bus, which is not what a user's start costs.
# Usage: bench/startup/run.sh [build folder] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=scripts/lib/xvfb.sh
source "$root/scripts/lib/xvfb.sh"
build="$(realpath -m "${1:-$root/build}")"
runs="${2:-30}"

cmake --build "$build" --target kesmo >/dev/null
type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
cmake -S "$root/bench/startup" -B "$build/startup-bench" -G Ninja \
  -DCMAKE_BUILD_TYPE="${type:-RelWithDebInfo}" >/dev/null
cmake --build "$build/startup-bench" >/dev/null

# kesmo starts in a folder of its own with a sample drawing and settings file.
work="$(mktemp -d)"
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
cp "$build/bin/kesmo" "$work/kesmo"
cp "$root/samples/default.txt" "$work/JWC_TEMP.TXT"
cp "$root/samples/default.Quelt.dat" "$work/Quelt.dat"

start_xvfb "$work"
export QT_QPA_PLATFORM=xcb
# A runtime folder of their own, as a desktop session gives: without one Qt
# warns on every start.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

bus=()
if command -v dbus-run-session >/dev/null; then
  bus=(dbus-run-session --)
else
  echo "no dbus-run-session: the runs have no session bus"
fi
# dbus-daemon warns that it may not raise its file limit when not run as a
# service; the warning says nothing about the runs.
timer() {
  "${bus[@]}" "$build/startup-bench/startup_timer" "$runs" "$@" 2> >(grep -v "Failed to set fd limit" >&2)
}

echo "build type ${type:-RelWithDebInfo}; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "start to window mapped and painted (baseline: minimal Qt window; program: kesmo)"
timer "$build/startup-bench/minimal_window" "$work/kesmo"
echo "the same against a minimal window with one line of text (baseline: text window)"
timer "$build/startup-bench/text_window" "$work/kesmo"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

# Which files of its own the command opens at start: only the exchange file
# and the settings file should be listed (system libraries, fonts and Qt's
# plug-ins are left out).
if command -v strace >/dev/null; then
  # One trace file per thread (-ff), so that no call is split across lines
  # by another thread's and its result stays on the line of its path.
  strace -f -ff -qq -e trace=open,openat -o "$work/trace" "$work/kesmo" &
  tracer=$!
  sleep 3
  # End the traced command (the tracer's child), then the tracer ends too.
  child="$(pgrep -P "$tracer" || true)"
  if [ -n "$child" ]; then kill "$child" 2>/dev/null || true; fi
  wait "$tracer" 2>/dev/null || true
  echo "files opened outside system folders:"
  cat "$work"/trace.* | grep -v ENOENT | grep -o '"[^"]*"' | tr -d '"' |
    grep -v -E '^/(usr|lib|lib64|etc|proc|sys|dev|tmp/\.X|run|var)/' | sort -u | sed 's/^/  /' || true
fi
