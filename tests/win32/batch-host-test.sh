#!/usr/bin/env bash
# The archive's own KESMO.BAT run by the stand-in host as the host runs it: the
# host reads its directives, writes JWC_TEMP.TXT in its own forms beside it (#cd),
# starts it through "wine cmd /c" and presses Enter at kesmo.exe's dialog. The
# command list that kesmo.exe leaves is the golden one that the Linux build gives
# for the same batch file and drawing (tests/e2e, BatchRun).
# Usage: batch-host-test.sh path/to/kesmo-windows-x86_64.zip path/to/kesmo-host
set -euo pipefail
archive="$(realpath "$1")"
host="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
golden="$(cd "$here/../dimension/data/golden" && pwd)"

# shellcheck source=tests/win32/wine-env.sh
source "$here/wine-env.sh"
kesmo_wine_test_start bat-host

dir="$work/図面 フォルダ"
mkdir -p "$dir"
unzip -q "$archive" -d "$dir"
dir="$dir/kesmo"

status=0
"$host" run --bat "$dir/KESMO.BAT" --drawing "$golden/centred.in.txt" \
  --settings "$golden/centred.dat" --point 0,0 --point 1000,0 --point 500,100 \
  --point 500,100 --confirm --out "$work/out" --timeout 180 || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL kesmo-host --bat KESMO.BAT under Wine: exit code $status"
  exit 1
fi
if ! cmp -s "$dir/JWC_TEMP.TXT" "$golden/centred.out.txt"; then
  echo "FAIL kesmo-host --bat KESMO.BAT under Wine: JWC_TEMP.TXT differs from centred.out.txt"
  exit 1
fi
echo "PASS kesmo-host --bat KESMO.BAT under Wine writes centred.out.txt"
