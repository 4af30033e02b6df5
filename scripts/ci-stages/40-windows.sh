#!/usr/bin/env bash
# Windows stage: cross-builds kesmo.exe and the core suites with mingw-w64, runs
# the suites under Wine (golden runs included), checks that kesmo.exe needs no
# DLL beyond Windows' own, and drives the Win32 dialog with real key presses
# under Wine on a virtual display. Installs the cross tools when missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
start=$SECONDS

need=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
command -v wine >/dev/null || need+=(wine wine64)
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
command -v xdotool >/dev/null || need+=(xdotool)
command -v zip >/dev/null || need+=(zip)
command -v localedef >/dev/null && [ -d /usr/share/i18n/locales ] || need+=(locales)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

echo "-- cross build"
bash scripts/build-windows.sh

echo "-- kesmo.exe imports only Windows' own DLLs"
bash tests/win32/check-imports.sh build-win/dist/kesmo/kesmo.exe

echo "-- core suites under Wine (test_win32 creates windows: a virtual display)"
source tests/win32/wine-env.sh
kesmo_wine_start
trap kesmo_wine_stop EXIT
xvfb-run -a -s "-screen 0 1024x768x24" ctest --test-dir build-win --output-on-failure

echo "-- Win32 dialog under Wine and Xvfb"
bash tests/win32/frontend-test.sh build-win/dist/kesmo/kesmo.exe

echo "Windows stage took $((SECONDS - start)) s"
