#!/usr/bin/env bash
# A long fuzzing campaign: every target of fuzz/CMakeLists.txt in turn, built
# without sanitizers for speed, with one fuzzing process per core for an equal
# share of MINUTES. The corpus grows in build-fuzz/campaign/<target> and is kept
# for the next campaign. Prints the executions per target, per second and per
# core, and in all. A finding stops the campaign; replay it with the sanitized
# build (build-fuzz/fuzz/<target>_fuzz FILE) and keep it in fuzz/corpus/<target>.
#   fuzz/run.sh MINUTES
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/lib.sh
minutes="${1:?usage: fuzz/run.sh MINUTES}"
cores="${KESMO_FUZZ_CORES:-$(nproc)}"

fuzz_configure
mapfile -t targets < <(fuzz_targets)
cmake --build "$fuzz_build" -j "$(nproc)" --target "${targets[@]/%/_fuzz_fast}"

seconds=$((minutes * 60 / ${#targets[@]}))
[ "$seconds" -ge 1 ] || seconds=1
campaign="$fuzz_build/campaign"
total=0
for target in "${targets[@]}"; do
  corpus="$campaign/$target/corpus"
  logs="$campaign/$target/logs"
  artifacts="$campaign/$target/artifacts"
  mkdir -p "$corpus" "$artifacts"
  rm -rf "$logs" && mkdir -p "$logs"
  fuzz/collect-seeds.sh "$target" "$campaign/$target/seeds"
  mapfile -t options < <(fuzz_options "$target")
  pids=()
  for ((k = 0; k < cores; k++)); do
    "$fuzz_build/fuzz/${target}_fuzz_fast" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "${options[@]}" "$corpus" "$campaign/$target/seeds" >"$logs/$k.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  runs=$(cat "$logs"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
    awk '{s += $1} END {print s + 0}')
  total=$((total + runs))
  echo "$target: $runs executions in ${seconds} s on $cores cores:" \
    "$((runs / seconds)) per second, $((runs / seconds / cores)) per second per core"
  if [ "$failed" -ne 0 ]; then
    echo "$target: a finding; inputs kept in $artifacts" >&2
    ls -l "$artifacts" >&2
    exit 1
  fi
done
echo "In all: $total executions in $((seconds * ${#targets[@]})) s"
