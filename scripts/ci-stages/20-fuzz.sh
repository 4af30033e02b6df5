#!/usr/bin/env bash
# Fuzzes the exchange-file reader for about a minute: clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer. Any crash, leak, hang or
# sanitizer report fails the stage; the input that caused it is kept in the
# temporary folder named in the output (add it to fuzz/corpus as a regression).
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKESMO_WERROR=ON -DKESMO_BUILD_FUZZ=ON -DKESMO_BUILD_QT=OFF -DKESMO_BUILD_TESTS=OFF \
  -DKESMO_BUILD_BENCH=OFF
cmake --build build-fuzz --target reader_fuzz -j "$(nproc)"

work="$(mktemp -d)"
mkdir -p "$work/corpus" "$work/artifacts"
cp fuzz/corpus/* "$work/corpus/"
seconds="${KESMO_FUZZ_SECONDS:-60}"
if ! ./build-fuzz/fuzz/reader_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=8192 -dict=fuzz/reader.dict -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
  "$work/corpus"; then
  echo "reader_fuzz failed; failing input kept in $work/artifacts" >&2
  ls -l "$work/artifacts" >&2
  exit 1
fi
rm -rf "$work"
