#!/usr/bin/env bash
# The Linux build and the Windows build under Wine must write the same bytes.
# Generates 2000 random drawings and dialog entries (fixed seed), adds the cases
# kept in differential/fixtures, runs the command's logic without a display on
# each with both builds and compares every output file byte for byte.
#
#   bash tests/win32/differential-test.sh [LINUX_BUILD [WINDOWS_BUILD]]
#
# The Linux program is built in LINUX_BUILD (default build) when missing; the
# Windows one is expected in WINDOWS_BUILD (default build-win).
set -euo pipefail
cd "$(dirname "$0")/../.."
linux_build="${1:-build}"
windows_build="${2:-build-win}"
count=2000
seed=20261216
echo "-- the same bytes from the Linux and the Windows build ($count random runs and the fixtures)"

if [ ! -f "$linux_build/build.ninja" ]; then
  cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESMO_WERROR=ON >/dev/null
fi
cmake --build "$linux_build" --target differential_runs >/dev/null
linux_runs="$linux_build/tests/differential_runs"
windows_runs="$windows_build/tests/differential_runs.exe"
[ -f "$windows_runs" ] || { echo "missing $windows_runs: run scripts/build-windows.sh" >&2; exit 1; }

# shellcheck source=tests/win32/wine-env.sh
source tests/win32/wine-env.sh
kesmo_wine_test_start differential

"$linux_runs" generate "$work/cases" "$count" "$seed"
cp -r tests/win32/differential/fixtures/. "$work/cases/"
cp -r "$work/cases" "$work/linux"
cp -r "$work/cases" "$work/windows"

"$linux_runs" run "$work/linux" >/dev/null
wine "$windows_runs" run "$(winepath -w "$work/windows")" >/dev/null

runs=$(find "$work/cases" -mindepth 1 -maxdepth 1 -type d | wc -l)
files=$(find "$work/linux" -type f | wc -l)
if ! LC_ALL=C diff -r -q "$work/linux" "$work/windows" >"$work/differences"; then
  echo "Linux and Windows differ in $(wc -l <"$work/differences") of $files files ($runs runs):"
  head -n 20 "$work/differences"
  first=$(grep -m1 -o '^Files [^ ]*' "$work/differences" | cut -d' ' -f2 || true)
  if [ -n "$first" ]; then diff "$first" "${first/$work\/linux/$work/windows}" || true; fi
  exit 1
fi
echo "Linux and Windows agree byte for byte: $runs runs, $files files"
