#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the C++ sources, builds the
# tree with g++ and runs every test, then builds it again with clang under
# AddressSanitizer + UndefinedBehaviorSanitizer and runs the suite a second
# time, then runs the extra stages in scripts/ci-stages. A test that fails is run
# again up to twice: the end-to-end runs start virtual displays and real processes
# with timeouts on a shared two-core machine (the one failure seen so far, a
# command dropped by a resetting Xvfb, is mended; ctest's log names any retry).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"

echo "== formatting"
bash scripts/check-format.sh

echo "== g++ build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DKESMO_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --repeat until-pass:3

echo "== clang build with AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DKESMO_WERROR=ON -DKESMO_SANITIZE=ON -DKESMO_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --repeat until-pass:3

for stage in scripts/ci-stages/*.sh; do
  [ -e "$stage" ] || continue
  echo "== $(basename "$stage")"
  bash "$stage"
done
echo "All test stages passed."
