#!/usr/bin/env bash
# The reader benchmark in one go: generates the exchange files (1,000,000 and
# 2,000,000 entity records, UTF-8 with mark, and CP932 and UTF-16 copies) under
# $KESMO_BENCH_DIR (default /tmp/kesmo-bench), builds and runs bench/reader_bench,
# runs the Python baseline on the same file, and prints the ratios, with the
# lower bounds that any reader of the file pays: the byte pass, making the model's
# arrays, and converting the numbers; and what the reader's large-page advice gains.
# Usage: bench/run_reader_bench.sh [build folder, default build-bench]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
dir="${KESMO_BENCH_DIR:-/tmp/kesmo-bench}"
mkdir -p "$dir"

if [ ! -f "$dir/jwc_1m_utf8.txt" ] || [ ! -f "$dir/jwc_1m_cp932.txt" ] ||
  [ ! -f "$dir/jwc_1m_utf16.txt" ]; then
  python3 bench/gen_exchange.py --records 1000000 --out "$dir/jwc_1m_utf8.txt" \
    --out-cp932 "$dir/jwc_1m_cp932.txt" --out-utf16 "$dir/jwc_1m_utf16.txt"
fi
if [ ! -f "$dir/jwc_2m_utf8.txt" ]; then
  python3 bench/gen_exchange.py --records 2000000 --seed 2 --out "$dir/jwc_2m_utf8.txt"
fi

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
