#!/usr/bin/env bash
# The README's main command, as a newcomer runs it: it must end with a picture of the
# dialog and one of the dimension that the command drew.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build
env -u DISPLAY bash scripts/demo.sh | tee build/demo-run.log
for picture in build/demo/dialog.png build/demo/result.png; do
  grep -q "$(pwd)/$picture" build/demo-run.log || { echo "demo did not name $picture" >&2; exit 1; }
  [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    { echo "$picture is no PNG" >&2; exit 1; }
done
grep -q "^measured value: 3640$" build/demo-run.log || { echo "demo measured no 3640" >&2; exit 1; }
rm -f build/demo-run.log
