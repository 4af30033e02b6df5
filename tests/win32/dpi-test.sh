#!/usr/bin/env bash
# The Win32 dialog at the display scales most used: the DialogDpi tests of the
# Win32 suite under Wine at 96, 120, 144 and 192 DPI (100 % to 200 %), in a
# Wine prefix of the test's own whose LogPixels is set before each run.
# Usage: dpi-test.sh path/to/test_win32.exe
set -euo pipefail
exe="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"

unset WINEPREFIX  # never the caller's prefix: this one's DPI changes
# shellcheck source=tests/win32/wine-env.sh
source "$here/wine-env.sh"
kesmo_wine_display 1600x1200x24
kesmo_wine_start
trap kesmo_wine_stop EXIT

failed=0
for dpi in 96 120 144 192; do
  kesmo_wine_dpi "$dpi"
  if KESMO_EXPECT_DPI="$dpi" KESMO_SOURCE_DIR="Z:$source_dir" \
    wine "$exe" --gtest_brief=1 --gtest_filter='DialogDpi.*'; then
    echo "PASS dialog at $dpi DPI"
  else
    echo "FAIL dialog at $dpi DPI"
    failed=1
  fi
done
exit "$failed"
