#!/usr/bin/env bash
# The reader benchmark in one go: generates the exchange files (1,000,000 and
# 2,000,000 entity records, UTF-8 with mark, and CP932 and UTF-16 copies) under
# $KESMO_BENCH_DIR (default /tmp/kesmo-bench), then
# 1. one interleaved run (bench/interleave.py, 21 rounds unless --rounds says
#    otherwise) on the 1M UTF-8 file of: the reader of this working tree
#    ("after"), with --ref the reader of that git revision ("before"), both
#    built alike (Release, bench/support/build_reader.sh); the two floors of
#    the shared bench folder, read_floor.c (one pass over the bytes) and
#    read_model_floor.c (that pass and the model's bytes written once), built
#    with gcc -O2 and given the model's size that bench/model_dump reports; and
#    the Python reader, each Python run followed by an untimed run that settles
#    the memory it freed (bench/interleave.py --settle). It prints the CPU time,
#    peak memory and minor faults of each, and the medians of the per-round
#    ratios of CPU time. The shared
#    bench folder is $KESMO_SHARED_BENCH, by default shared/bench beside the
#    main checkout of this repository (../shared/bench from its root); when it
#    is missing the floors are left out, and the run says so.
# 2. unless --skip-gbench: bench/reader_bench (Google Benchmark, built in the
#    build folder) and the Python baseline, with the ratios to the byte-scan
#    floor, the lower bounds that any reader of the file pays (the byte pass,
#    making the model's arrays, converting the numbers), what the reader's
#    large-page advice gains, and the peak heap.
# Usage: bench/run_reader_bench.sh [--ref REV] [--rounds N] [--skip-gbench]
#                                  [build folder, default build-bench]
set -euo pipefail
cd "$(dirname "$0")/.."
ref="" rounds=21 gbench=1 build=build-bench
while [ $# -gt 0 ]; do
  case "$1" in
    --ref) ref="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --skip-gbench) gbench=0; shift ;;
    *) build="$1"; shift ;;
  esac
done
dir="${KESMO_BENCH_DIR:-/tmp/kesmo-bench}"
main_root="$(dirname "$(git rev-parse --path-format=absolute --git-common-dir)")"
shared="${KESMO_SHARED_BENCH:-$main_root/../shared/bench}"
mkdir -p "$dir"

# shellcheck source=bench/support/bench_files.sh
source bench/support/bench_files.sh
kesmo_bench_files "$dir"
if [ ! -f "$dir/jwc_2m_utf8.txt" ]; then
  python3 bench/gen_exchange.py --records 2000000 --seed 2 --out "$dir/jwc_2m_utf8.txt"
fi

# shellcheck source=bench/support/build_reader.sh
source bench/support/build_reader.sh
file="$dir/jwc_1m_utf8.txt"
contenders=()
if [ -n "$ref" ]; then
  echo "building the reader of $ref ..."
  before="$(kesmo_build_reader "$ref" "$dir/dump")"
  contenders+=("before=$before --model-bytes $file")
fi
echo "building the reader of this tree ..."
after="$(kesmo_build_reader . "$dir/dump")"
contenders+=("after=$after --model-bytes $file")
model_bytes="$("$after" --model-bytes "$file")"
if [ -f "$shared/read_floor.c" ] && [ -f "$shared/read_model_floor.c" ]; then
  mkdir -p "$dir/floors"
  gcc -O2 -o "$dir/floors/read_floor" "$shared/read_floor.c"
  gcc -O2 -o "$dir/floors/read_model_floor" "$shared/read_model_floor.c"
  contenders+=("read_floor=$dir/floors/read_floor $file"
    "read_model_floor=$dir/floors/read_model_floor $file $model_bytes")
else
  echo "no floors: $shared holds no read_floor.c and read_model_floor.c" \
    "(set KESMO_SHARED_BENCH); their ratios are left out"
fi
contenders+=("python=python3 bench/python_reader.py $file")
# After each Python run, the model floor without a file fills the model's size
# in large pages, untimed (see bench/interleave.py); without the floors, the
# reader of this tree does.
settle="$after --model-bytes $file"
if [ -x "$dir/floors/read_model_floor" ] && [ -f "$shared/read_model_floor.c" ]; then
  settle="$dir/floors/read_model_floor /dev/null $model_bytes"
fi
python3 bench/interleave.py --rounds "$rounds" --file "$file" --model-bytes "$model_bytes" \
  --settle "$settle" "${contenders[@]}"
[ "$gbench" = 1 ] || exit 0

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESMO_BUILD_QT=OFF \
  -DKESMO_BUILD_TESTS=OFF -DKESMO_BUILD_BENCH=ON > /dev/null
cmake --build "$build" --target reader_bench -j 2 > /dev/null
# Five repetitions in random interleaving, so that the runs being compared
# alternate on a busy machine; the ratios below are of the medians.
KESMO_BENCH_DIR="$dir" "$build/bench/reader_bench" --benchmark_out="$dir/reader_bench.json" \
  --benchmark_out_format=json --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
python3 bench/python_reader.py "$dir/jwc_1m_utf8.txt" > "$dir/python_reader.json"

python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
runs = {b['run_name'].split('/iterations')[0]: b
        for b in json.load(open(os.path.join(d, 'reader_bench.json')))['benchmarks']
        if b.get('aggregate_name') == 'median'}
py = json.load(open(os.path.join(d, 'python_reader.json')))
ms = lambda name, key: runs[name][key]  # benchmarks report milliseconds
size_1m = os.path.getsize(os.path.join(d, 'jwc_1m_utf8.txt'))
size_2m = os.path.getsize(os.path.join(d, 'jwc_2m_utf8.txt'))
floor, utf8, cp932, utf16, two = ('BM_ByteScanFloor/utf8_1m', 'BM_OpenTempFile/utf8_1m',
                                  'BM_OpenTempFile/cp932_1m', 'BM_OpenTempFile/utf16_1m',
                                  'BM_OpenTempFile/utf8_2m')
print()
print('file: %.1f MB, %d records' % (size_1m / 1e6, runs[utf8]['entities']))
for kind in ('real_time', 'cpu_time'):
    label = 'wall' if kind == 'real_time' else 'cpu '
    pyt = py['seconds' if kind == 'real_time' else 'cpu_seconds'] * 1000
    print('%s  floor %6.1f ms | OpenTempFile utf8 %6.1f ms, cp932 %6.1f ms, utf16 %6.1f ms | Python %7.1f ms'
          % (label, ms(floor, kind), ms(utf8, kind), ms(cp932, kind), ms(utf16, kind), pyt))
    print('      reader / floor: utf8 %.1fx, cp932 %.1fx (target <= 3) | utf16 / cp932 = %.2f (target <= 1.5)'
          ' | Python / reader = %.1fx (target >= 25) | 2M / 1M = %.2f (file ratio %.2f)'
          % (ms(utf8, kind) / ms(floor, kind), ms(cp932, kind) / ms(floor, kind),
             ms(utf16, kind) / ms(cp932, kind), pyt / ms(utf8, kind), ms(two, kind) / ms(utf8, kind),
             size_2m / size_1m))
    model, numbers = ms('BM_ModelMemoryFloor/utf8_1m', kind), ms('BM_NumberFloor/utf8_1m', kind)
    print('      lower bounds: model memory %6.1f ms + numbers %6.1f ms + floor = %6.1f ms = %.1fx floor'
          ' (3x floor = %.1f ms)' % (model, numbers, model + numbers + ms(floor, kind),
                                     (model + numbers) / ms(floor, kind) + 1, 3 * ms(floor, kind)))
    small = ms('BM_OpenTempFileSmallPages/utf8_1m', kind)
    print('      large-page advice: OpenTempFile utf8 %6.1f ms with it, %6.1f ms barred from large pages'
          ' (%.2fx)' % (ms(utf8, kind), small, small / ms(utf8, kind)))
    print('      SaveTempFile 1M lines %6.1f ms | one fwrite of the same bytes %6.1f ms | ratio %.1fx'
          % (ms('BM_SaveTempFile', kind), ms('BM_FwriteFloor', kind),
             ms('BM_SaveTempFile', kind) / ms('BM_FwriteFloor', kind)))
print('peak heap of OpenTempFile per file size (target <= 2): utf8 %.2fx (%.0f MB, model %.0f MB), cp932 %.2fx, '
      'utf16 %.2fx; Python peak RSS %.0f MB'
      % (runs[utf8]['peak_per_file_size'], runs[utf8]['peak_heap_MB'], runs[utf8]['model_MB'],
         runs[cp932]['peak_per_file_size'], runs[utf16]['peak_per_file_size'], py['peak_mb']))
PY
