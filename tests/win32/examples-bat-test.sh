#!/usr/bin/env bash
# The library's example commands, cross-built for Windows, each run by the
# stand-in host through its own batch file as the host runs it: the host writes
# JWC_TEMP.TXT in Shift_JIS beside the batch file (#cd) and starts it through
# "wine cmd /c". The command list each returns is the one the Linux build returns
# for the same run (examples/<name>/expected-bat.txt, test example_<name>_bat);
# examples/RunExample.cmake runs and compares both (printing the difference).
# The folder has a Japanese name with a blank, as a user's folder may. Each
# .exe must also need no DLL beyond Windows' own, since the dev archive's
# examples are copied as they are.
# Usage: examples-bat-test.sh path/to/build-win path/to/kesmo-host
set -euo pipefail
build="$(realpath "$1")"
host="$(realpath "$2")"
root="$(cd "$(dirname "$0")/../.." && pwd)"

# shellcheck source=tests/win32/wine-env.sh
source "$root/tests/win32/wine-env.sh"
kesmo_wine_test_start examples-bat

failed=0
for example in relayer offsetcopy countkinds mirror; do
  bash "$root/tests/win32/check-imports.sh" "$build/examples/$example.exe" || failed=1
  if cmake -DHOST="$host" -DCOMMAND="$build/examples/$example.exe" \
    -DBATCH="$root/examples/$example/${example^^}.BAT" -DDRAWING="$root/samples/entities.txt" \
    -DTHROUGH_BATCH=ON -DEXPECTED="$root/examples/$example/expected-bat.txt" \
    -DWORK="$work/図面 フォルダ/$example" \
    -P "$root/examples/RunExample.cmake" >"$work/$example.log" 2>&1; then
    echo "PASS $example.exe through ${example^^}.BAT under Wine writes expected-bat.txt"
  else
    echo "FAIL $example.exe through ${example^^}.BAT under Wine:"
    cat "$work/$example.log"
    failed=1
  fi
done
exit "$failed"
