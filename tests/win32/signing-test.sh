#!/usr/bin/env bash
# Signing as an office does it with its own certificate, here a throw-away one:
# a certificate authority and a code-signing certificate made with openssl, the
# certificate and its key in a PKCS#12 file whose password is in a file. With
# them scripts/build-windows.sh packs a signed kesmo.exe (into a folder of its
# own, the unsigned archives stay as they are) and:
# - osslsigncode verify, trusting only the throw-away authority, accepts it and
#   names the signer (its output is printed);
# - a copy with one byte changed fails the verification;
# - without the signature the program is the unsigned build's kesmo.exe, byte
#   for byte: what is signed is the reproducible build;
# - SHA256SUMS holds the signed archives' sums; the password is not in the log.
# Usage: signing-test.sh path/to/build-win (an unsigned build of this checkout)
set -euo pipefail
build="$(realpath "$1")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=tests/common/report.sh
source "$root/tests/common/report.sh"
work="$(mktemp -d /tmp/kesmo-signing.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# The throw-away authority and the signer's certificate (one day, 2048-bit RSA).
password="throw-away-$RANDOM$RANDOM"
printf '%s\n' "$password" >"$work/password"
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Kesmo throw-away CA" \
  -keyout "$work/ca.key" -out "$work/ca.pem" 2>/dev/null
openssl req -new -newkey rsa:2048 -nodes -subj "/CN=Kesmo throw-away signer" \
  -keyout "$work/signer.key" -out "$work/signer.csr" 2>/dev/null
printf '%s\n' "basicConstraints=critical,CA:FALSE" "keyUsage=critical,digitalSignature" \
  "extendedKeyUsage=critical,codeSigning" >"$work/signer.ext"
openssl x509 -req -in "$work/signer.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" \
  -CAcreateserial -days 1 -extfile "$work/signer.ext" -out "$work/signer.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/signer.key" -in "$work/signer.pem" -certfile "$work/ca.pem" \
  -passout "file:$work/password" -out "$work/signer.p12"

dist="$work/dist"
if ! KESMO_WIN_BUILD="$build" KESMO_WIN_DIST="$dist" KESMO_SIGN_PKCS12="$work/signer.p12" \
  KESMO_SIGN_PASSWORD_FILE="$work/password" bash "$root/scripts/build-windows.sh" \
  >"$work/build.log" 2>&1; then
  tail -n 30 "$work/build.log"
  echo "FAIL the signed build"
  exit 1
fi
exe="$dist/kesmo/kesmo.exe"

if osslsigncode verify -CAfile "$work/ca.pem" -in "$exe" >"$work/verify.log" 2>&1 &&
  grep -q 'Kesmo throw-away signer' "$work/verify.log"; then
  report ok "osslsigncode verify accepts kesmo.exe signed by the throw-away signer"
  grep -E 'PE checksum|Subject:|Issuer :|Signature verification|verified signatures|^Succeeded' \
    "$work/verify.log" | sed 's/^[[:space:]]*/  /'
else
  report fail "osslsigncode verify" "$(tr '\n' ' ' <"$work/verify.log")"
fi

cp "$exe" "$work/changed.exe"
printf 'X' | dd of="$work/changed.exe" bs=1 seek=1024 conv=notrunc 2>/dev/null
if osslsigncode verify -CAfile "$work/ca.pem" -in "$work/changed.exe" >/dev/null 2>&1; then
  report fail "a changed kesmo.exe" "the signature still verifies"
else
  report ok "a kesmo.exe with one byte changed fails the verification"
fi

osslsigncode remove-signature -in "$exe" -out "$work/unsigned.exe" >/dev/null
if cmp -s "$work/unsigned.exe" "$build/dist/kesmo/kesmo.exe"; then
  report ok "without its signature, kesmo.exe is the unsigned build's"
else
  report fail "signature removed" "kesmo.exe differs from the unsigned build's"
fi

if (cd "$dist" && sha256sum --quiet -c SHA256SUMS) && unzip -p "$dist/kesmo-windows-x86_64.zip" \
  kesmo/kesmo.exe | cmp -s - "$exe"; then
  report ok "SHA256SUMS describes the signed archives, which hold the signed kesmo.exe"
else
  report fail "SHA256SUMS" "does not match the signed archives"
fi

if grep -qF "$password" "$work/build.log"; then
  report fail "the build's log" "shows the password"
else
  report ok "the build's log does not show the password"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
