#!/usr/bin/env bash
# Compares what two versions of the reader store: both read the same files and
# bench/model_dump prints every value of each model (doubles as their bits,
# texts as UTF-16 code units); any byte that differs is reported.
# The files: the bench file of 1,000,000 records in UTF-8, CP932 and UTF-16
# (made by bench/gen_exchange.py as bench/run_reader_bench.sh makes them, under
# $KESMO_BENCH_DIR, default /tmp/kesmo-bench) and every file tracked in this
# repository (git ls-files; binary files too: whatever the reader makes of
# them must stay the same).
# Usage: bench/dump_compare.sh [REF [NEW]]
#   REF, NEW: a git revision of this repository, or a source folder. Default
#   REF main, NEW this working tree with its uncommitted changes.
# Each version's libraries are built (Release) and installed under
# $KESMO_BENCH_DIR/dump/, and the model dump of this tree is built against
# each. Exits 0 when all dumps are identical, 1 when any differs.
set -euo pipefail
cd "$(dirname "$0")/.."
ref="${1:-main}"
new="${2:-.}"
dir="${KESMO_BENCH_DIR:-/tmp/kesmo-bench}"
work="$dir/dump"
mkdir -p "$work"

# shellcheck source=bench/support/bench_files.sh
source bench/support/bench_files.sh
kesmo_bench_files "$dir"

# shellcheck source=bench/support/build_reader.sh
source bench/support/build_reader.sh

echo "building $ref and $new ..."
ref_dump="$(kesmo_build_reader "$ref" "$work")"
new_dump="$(kesmo_build_reader "$new" "$work")"

# Dumps one group of files with both programs (from the repository root, so
# that both name the files alike) and compares.
differ=0
compare() {
  local name="$1"
  shift
  local a="$work/$name.ref.dump" b="$work/$name.new.dump"
  # A program that fails (a crash too) ends its dump with its exit status.
  "$ref_dump" "$@" > "$a" || echo "exit status $?" >> "$a"
  "$new_dump" "$@" > "$b" || echo "exit status $?" >> "$b"
  if cmp -s "$a" "$b"; then
    printf '%-12s identical (%s lines)\n' "$name" "$(wc -l < "$a")"
    rm -f "$a" "$b"
  else
    differ=1
    printf '%-12s DIFFERENT: first differences (dumps kept: %s, %s)\n' "$name" "$a" "$b"
    diff "$a" "$b" | head -n 20 || true
  fi
}

compare utf8 "$dir/jwc_1m_utf8.txt"
compare cp932 "$dir/jwc_1m_cp932.txt"
compare utf16 "$dir/jwc_1m_utf16.txt"
mapfile -d '' tracked < <(git ls-files -z)
echo "${#tracked[@]} tracked files"
compare repository "${tracked[@]}"
exit "$differ"
