#!/usr/bin/env bash
# Windows stage: cross-builds kesmo.exe and the core suites with mingw-w64, runs
# the suites under Wine (golden runs included), checks that kesmo.exe needs no
# DLL beyond Windows' own, and drives the Win32 dialog with real key presses
# under Wine on a virtual display; also the dialog at four display scales, that
# no DLL is loaded from the program's folder, the archive's KESMO.BAT run
# through the stand-in host (the Linux build's kesmo-host) as the host runs it,
# batch files with cmd's characters in their names and answers, batch files for
# Windows run whole under cmd, every directive form with its records checked in
# the JWC_TEMP.TXT that cmd was handed, KESMO.BAT in a Wine prefix that the host prepares,
# the same for the library's example commands, each through its own batch file,
# and another project's command built against the developer archive; then that
# a second build of the commit elsewhere gives the same bytes, and kesmo.exe
# signed with a throw-away certificate. Installs what is missing of the package
# list.
set -euo pipefail
cd "$(dirname "$0")/../.."
start=$SECONDS

# The cross tools, Wine and the X tools are in the project's package list.
bash scripts/install-deps.sh

echo "-- cross build"
bash scripts/build-windows.sh

echo "-- kesmo.exe imports only Windows' own DLLs"
bash tests/win32/check-imports.sh build-win/dist/kesmo/kesmo.exe

echo "-- core suites under Wine (test_win32 creates windows: a virtual display)"
# shellcheck source=tests/win32/wine-env.sh
source tests/win32/wine-env.sh
kesmo_wine_start
trap kesmo_wine_stop EXIT
bash scripts/with-xvfb.sh 1024x768x24 ctest --test-dir build-win --output-on-failure

bash tests/win32/differential-test.sh build build-win

echo "-- Win32 dialog under Wine and Xvfb"
bash tests/win32/frontend-test.sh build-win/dist/kesmo/kesmo.exe
bash tests/win32/archive-test.sh build-win/dist/kesmo-windows-x86_64.zip build/bin/kesmo-host

echo "-- Win32 dialog at 96, 120, 144 and 192 DPI; no DLL from the program's folder"
bash tests/win32/dpi-test.sh build-win/tests/test_win32.exe
bash tests/win32/dll-search-test.sh build-win/dist/kesmo/kesmo.exe

echo "-- batch files run through kesmo-host --bat under Wine: KESMO.BAT, cmd's part"
bash tests/win32/batch-host-test.sh build-win/dist/kesmo-windows-x86_64.zip build/bin/kesmo-host
bash tests/win32/batch-arguments-test.sh build/bin/kesmo-host
bash tests/win32/batch-cmd-test.sh build/bin/kesmo-host
bash tests/win32/batch-windows-test.sh build/bin/kesmo-host
bash tests/win32/batch-directives-test.sh build/bin/kesmo-host
bash tests/win32/batch-prefix-test.sh build-win/dist/kesmo-windows-x86_64.zip build/bin/kesmo-host

echo "-- the example commands' .exe through their batch files, kesmo-host --bat under Wine"
bash tests/win32/examples-bat-test.sh build-win build/bin/kesmo-host

echo "-- another project's command against the developer archive, under Wine"
bash tests/consumer/run-windows.sh build-win/dist/kesmo-dev-windows-x86_64.zip

echo "-- the same bytes from a second build elsewhere; kesmo.exe signed and verified"
bash tests/win32/reproducible-test.sh build-win
bash tests/win32/signing-test.sh build-win

echo "Windows stage took $((SECONDS - start)) s"
