#!/usr/bin/env bash
# Two builds of one commit give the same bytes: the checkout's files (those git
# tracks or would add) copied into another folder and built there again, later,
# with another time zone and umask, by scripts/build-windows.sh --archives-only,
# unsigned. kesmo.exe, the three static libraries, both archives and SHA256SUMS
# must equal those of the first build byte for byte. Prints both builds' SHA-256.
# Usage: reproducible-test.sh path/to/build-win (an unsigned build of this checkout)
set -euo pipefail
first="$(realpath "$1")/dist"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d /tmp/kesmo-repro.XXXXXX)"
trap 'rm -rf "$work"' EXIT

tree="$work/elsewhere/kesmo"
mkdir -p "$tree"
git -C "$root" ls-files -z --cached --others --exclude-standard |
  (cd "$root" && tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$tree"
# The copy is no git checkout: the commit's time comes from this one.
SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
echo "first build: $(date -u -r "$first/SHA256SUMS" '+%F %T') UTC; second build from $(date -u '+%F %T') UTC in $tree"
if ! (umask 077 && env -u KESMO_SIGN_PKCS12 -u KESMO_SIGN_PASSWORD_FILE -u KESMO_WIN_DIST \
  TZ=Asia/Tokyo SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" KESMO_WIN_BUILD=build-win \
  bash "$tree/scripts/build-windows.sh" --archives-only) >"$work/build.log" 2>&1; then
  tail -n 30 "$work/build.log"
  echo "FAIL the second build"
  exit 1
fi
second="$tree/build-win/dist"

failed=0
for file in kesmo/kesmo.exe kesmo-dev/lib/libkesmo_util.a kesmo-dev/lib/libkesmo_exchange.a \
  kesmo-dev/lib/libkesmo_dimension.a kesmo-windows-x86_64.zip kesmo-dev-windows-x86_64.zip \
  SHA256SUMS; do
  if cmp -s "$first/$file" "$second/$file"; then
    echo "PASS $file: the same bytes from both builds"
  else
    echo "FAIL $file differs between the builds ($(cmp "$first/$file" "$second/$file" 2>&1 | head -n 1))"
    failed=1
  fi
done
echo "SHA-256 of the first build:"
sed 's/^/  /' "$first/SHA256SUMS"
echo "SHA-256 of the second build:"
sed 's/^/  /' "$second/SHA256SUMS"
exit "$failed"
