#!/usr/bin/env bash
# Fuzzes every target of fuzz/CMakeLists.txt under AddressSanitizer and
# UndefinedBehaviorSanitizer: first each target replays its seeds (its corpus
# and the test fixtures that fit it), then it is fuzzed for a bounded time
# (KESMO_FUZZ_SECONDS each, 30 by default). Any crash, leak, hang or sanitizer
# report fails the stage; the input that caused it is kept in the temporary
# folder named in the output (add it to fuzz/corpus/<target> as a regression).
set -euo pipefail
cd "$(dirname "$0")/../.."
source fuzz/lib.sh

fuzz_configure
mapfile -t targets < <(fuzz_targets)
cmake --build "$fuzz_build" -j "$(nproc)" --target "${targets[@]/%/_fuzz}"

seconds="${KESMO_FUZZ_SECONDS:-30}"
work="$(mktemp -d)"
for target in "${targets[@]}"; do
  echo "== $target"
  seeds="$work/$target/seeds"
  corpus="$work/$target/corpus"
  artifacts="$work/$target/artifacts"
  mkdir -p "$corpus" "$artifacts"
  fuzz/collect-seeds.sh "$target" "$seeds"
  binary="$fuzz_build/fuzz/${target}_fuzz"
  mapfile -t options < <(fuzz_options "$target")
  common=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/")
  # Replay: every seed once, as a file of its own and whole.
  if ! "$binary" "${common[@]}" -max_len=8192 "$seeds"/* >"$work/$target/replay.log" 2>&1; then
    tail -n 40 "$work/$target/replay.log" >&2
    echo "$target: replaying the seeds failed; kept in $work" >&2
    exit 1
  fi
  if ! "$binary" "${common[@]}" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    "$corpus" "$seeds" >"$work/$target/fuzz.log" 2>&1; then
    tail -n 40 "$work/$target/fuzz.log" >&2
    echo "$target: failed; failing input kept in $artifacts" >&2
    ls -l "$artifacts" >&2
    exit 1
  fi
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec)" "$work/$target/fuzz.log" || true
done
rm -rf "$work"
