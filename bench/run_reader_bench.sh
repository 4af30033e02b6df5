#!/usr/bin/env bash
# The reader benchmark in one go: generates the exchange files (1,000,000 and
# 2,000,000 entity records, UTF-8 with mark and a CP932 copy) under
# $KESMO_BENCH_DIR (default /tmp/kesmo-bench), builds and runs bench/reader_bench,
# runs the Python baseline on the same file, and prints the ratios.
# Usage: bench/run_reader_bench.sh [build folder, default build-bench]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
dir="${KESMO_BENCH_DIR:-/tmp/kesmo-bench}"
mkdir -p "$dir"

if [ ! -f "$dir/jwc_1m_utf8.txt" ] || [ ! -f "$dir/jwc_1m_cp932.txt" ]; then
  python3 bench/gen_exchange.py --records 1000000 --out "$dir/jwc_1m_utf8.txt" \
    --out-cp932 "$dir/jwc_1m_cp932.txt"
fi
if [ ! -f "$dir/jwc_2m_utf8.txt" ]; then
  python3 bench/gen_exchange.py --records 2000000 --seed 2 --out "$dir/jwc_2m_utf8.txt"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESMO_BUILD_QT=OFF \
  -DKESMO_BUILD_TESTS=OFF -DKESMO_BUILD_BENCH=ON > /dev/null
cmake --build "$build" --target reader_bench -j 2 > /dev/null
KESMO_BENCH_DIR="$dir" "$build/bench/reader_bench" --benchmark_out="$dir/reader_bench.json" \
  --benchmark_out_format=json
python3 bench/python_reader.py "$dir/jwc_1m_utf8.txt" > "$dir/python_reader.json"

python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
runs = {b['name'].split('/iterations')[0]: b for b in json.load(open(os.path.join(d, 'reader_bench.json')))['benchmarks']}
py = json.load(open(os.path.join(d, 'python_reader.json')))
ms = lambda name, key: runs[name][key]  # benchmarks report milliseconds
size_1m = os.path.getsize(os.path.join(d, 'jwc_1m_utf8.txt'))
size_2m = os.path.getsize(os.path.join(d, 'jwc_2m_utf8.txt'))
floor, utf8, cp932, two = ('BM_LineCountFloor/utf8_1m', 'BM_OpenTempFile/utf8_1m',
                           'BM_OpenTempFile/cp932_1m', 'BM_OpenTempFile/utf8_2m')
print()
print('file: %.1f MB, %d records' % (size_1m / 1e6, runs[utf8]['entities']))
for kind in ('real_time', 'cpu_time'):
    label = 'wall' if kind == 'real_time' else 'cpu '
    pyt = py['seconds' if kind == 'real_time' else 'cpu_seconds'] * 1000
    print('%s  floor %7.1f ms | OpenTempFile utf8 %7.1f ms, cp932 %7.1f ms | Python %8.1f ms | SaveTempFile 1M lines %7.1f ms'
          % (label, ms(floor, kind), ms(utf8, kind), ms(cp932, kind), pyt, ms('BM_SaveTempFile', kind)))
    print('      Python / reader = %.1fx (target >= 10) | reader / floor = %.1fx (target <= 25) | 2M / 1M = %.2f (file ratio %.2f)'
          % (pyt / ms(utf8, kind), ms(utf8, kind) / ms(floor, kind), ms(two, kind) / ms(utf8, kind), size_2m / size_1m))
print('peak heap of OpenTempFile: utf8 %.0f MB = %.2fx file (target <= 4), cp932 %.2fx; Python peak RSS %.0f MB'
      % (runs[utf8]['peak_heap_MB'], runs[utf8]['peak_per_file_size'], runs[cp932]['peak_per_file_size'], py['peak_mb']))
PY
